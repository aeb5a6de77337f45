// The model registry and the instances made from it. No wx.
#include "renderer/model/modelmanager.h"

#include "document/core/console.h"
#include "document/core/namefold.h"

CBoneModel* CModelManager::Load(const char* name) {
    // Names that fold alike share one entry and one model.
    const std::string key = Name_Fold(name);
    for (const modelEntry_t& entry : m_models)
        if (entry.name == key) return entry.model;
    CBoneModel* model = new CBoneModel;
    // A failure stores nothing, so a later Load of the same name tries again.
    if (!model->Load(name)) {
        delete model;
        CConsole::GetInstance()->Print("^1Error: Unable to load model ^13%s\n", name ? name : "");
        return nullptr;
    }
    CConsole::GetInstance()->Print(" ^5- ^15Model: ^13%s\n", name);
    // The new entry goes to the front, keeping the newest model first.
    m_models.push_front({key, model});
    return model;
}

CBoneInstance* CModelManager::CreateInstance(const char* name, const vec3_t& position, const vec3_t& angles,
                                             const vec3_t& scale) {
    const std::string wanted = name ? name : "";
    for (const modelEntry_t& entry : m_models) {
        // The raw name is compared with the folded key, so a name that folding would change finds
        // nothing.
        if (entry.name != wanted) continue;
        CBoneInstance* instance = new CBoneInstance(entry.model, position, angles, scale);
        m_instances.push_front(instance);
        // The map records each instance's place in the list.
        m_instanceEntries[instance] = m_instances.begin();
        return instance;
    }
    return nullptr;
}

void CModelManager::FreeAll() {
    // Instances go first because they point at their models' meshes and vertices.
    for (CBoneInstance* instance : m_instances) delete instance;
    m_instances.clear();
    m_instanceEntries.clear();
    for (modelEntry_t& entry : m_models) delete entry.model;
    m_models.clear();
    // Bumping the count tells holders of older pointers that those instances are gone.
    ++m_generation;
}
