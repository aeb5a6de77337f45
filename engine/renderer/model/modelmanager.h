// CModelManager: loads each model once by its lower-cased name and creates
// the instances that place models in the scene. Owns both. No wx.
#pragma once
#include <list>
#include <map>
#include <string>

#include "document/core/singleton.h"
#include "renderer/model/boneinstance.h"
#include "renderer/model/bonemodel.h"

class CModelManager : public CSingleton<CModelManager> {
    friend class CSingleton<CModelManager>;

public:
    // The model of that name (folded), loading it the first time; null
    // (reported) when it cannot be loaded. A failed name is not remembered.
    CBoneModel* Load(const char* name);
    // A new instance of a model already loaded under exactly that name
    // (compared byte for byte with the stored folded name); null otherwise.
    CBoneInstance* CreateInstance(const char* name, const vec3_t& position, const vec3_t& angles,
                                  const vec3_t& scale);
    // Deletes every instance, then every model.
    void FreeAll();

    unsigned GetModelCount() const { return static_cast<unsigned>(m_models.size()); }
    unsigned GetInstanceCount() const { return static_cast<unsigned>(m_instances.size()); }
    // Counts FreeAll calls: an instance kept by someone other than the one
    // who freed everything is gone once the count moved.
    unsigned GetGeneration() const { return m_generation; }

private:
    CModelManager() = default;
    ~CModelManager() { FreeAll(); }

    struct modelEntry_t {
        std::string name;    // folded
        CBoneModel* model;   // owned
    };
    std::list<modelEntry_t> m_models;            // newest first
    std::list<CBoneInstance*> m_instances;       // newest first; owned
    unsigned m_generation = 0;                   // see GetGeneration
    std::map<CBoneInstance*, std::list<CBoneInstance*>::iterator> m_instanceEntries;
};
