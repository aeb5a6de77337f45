// The records of an undo step: what one edit changed in the shaders, kept
// so that it can be taken back and done again. A record holds the other
// state of what it touched (a stage's stored fields, a stage or shader
// taken out of its list, a name); Swap exchanges that with the document's,
// so the first call undoes the edit and the next one redoes it.
// No GL calls. No wx.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

class CShader;
class CShaderStage;

// What a record's Swap changed, for the views that follow the document.
enum eEditEffect {
    eEditEffect_StageData,   // the fields of one stage (and the shader's flags)
    eEditEffect_StageList,   // a stage was taken out of or put back into a list
    eEditEffect_ShaderList,  // a shader was taken out of or put back into the manager
    eEditEffect_Rename       // a shader's name
};

class CEditRecord {
public:
    explicit CEditRecord(CShader* shader) : m_shader(shader) {}
    virtual ~CEditRecord() = default;
    CEditRecord(const CEditRecord&) = delete;
    CEditRecord& operator=(const CEditRecord&) = delete;

    // Exchanges the state held with the document's.
    virtual void Swap() = 0;
    // Memory the record holds, heap included.
    virtual size_t Bytes() const = 0;
    virtual eEditEffect Effect() const = 0;
    // The shader the record is about (registered or not at the moment).
    CShader* GetShader() const { return m_shader; }

protected:
    CShader* m_shader;  // not owned (see CShaderListRecord)
};

// The stored fields of the stage at one place of a shader's list, and the
// shader's flags. Swap unloads the shader's resources.
class CStageDataRecord : public CEditRecord {
public:
    CStageDataRecord(CShader* shader, bool glsl, unsigned index);
    ~CStageDataRecord() override;
    void Swap() override;
    size_t Bytes() const override;
    eEditEffect Effect() const override { return eEditEffect_StageData; }
    // Whether the record is about this place.
    bool IsAbout(const CShader* shader, bool glsl, unsigned index) const;

private:
    // The shader fields a page edit may change.
    struct flags_t {
        bool hasBlend, usesFramebuffer, nonSolid, noDraw, occlude, translucent;
    };
    static flags_t FlagsOf(const CShader& shader);
    static void SetFlags(CShader& shader, const flags_t& flags);

    bool m_glsl;
    unsigned m_index;
    CShaderStage* m_copy;  // owned; holds no resources
    flags_t m_flags;
};

// A stage added to or removed from a shader's list. While the stage is out
// of the list the record owns it.
class CStageListRecord : public CEditRecord {
public:
    // Records a stage just added at index.
    static std::unique_ptr<CStageListRecord> Added(CShader* shader, bool glsl, unsigned index);
    // Takes the stage at index out of the list (the edit itself); null when
    // there is none.
    static std::unique_ptr<CStageListRecord> Remove(CShader* shader, bool glsl, unsigned index);
    ~CStageListRecord() override;
    void Swap() override;
    size_t Bytes() const override;
    eEditEffect Effect() const override { return eEditEffect_StageList; }

private:
    CStageListRecord(CShader* shader, bool glsl, unsigned index)
        : CEditRecord(shader), m_glsl(glsl), m_index(index) {}
    bool m_glsl;
    unsigned m_index;
    CShaderStage* m_held = nullptr;  // owned while out of the list
};

// A shader added to or removed from the shader manager. While the shader
// is out of the manager the record owns it.
class CShaderListRecord : public CEditRecord {
public:
    // Records a shader just created (registered at the end of the list).
    static std::unique_ptr<CShaderListRecord> Added(CShader* shader);
    // Takes the shader out of the manager (the edit itself); null when it
    // is not registered.
    static std::unique_ptr<CShaderListRecord> Remove(CShader* shader);
    ~CShaderListRecord() override;
    void Swap() override;
    size_t Bytes() const override;
    eEditEffect Effect() const override { return eEditEffect_ShaderList; }
    // Whether the shader is registered after the last Swap (or the edit).
    bool IsRegistered() const { return !m_held; }
    // Its place in the manager's list.
    unsigned GetIndex() const { return m_index; }

private:
    CShaderListRecord(CShader* shader, unsigned index) : CEditRecord(shader), m_index(index) {}
    unsigned m_index;
    CShader* m_held = nullptr;  // owned while out of the manager
};

// A shader's name before a rename (after one Swap: the name to redo).
class CRenameRecord : public CEditRecord {
public:
    CRenameRecord(CShader* shader, std::string otherName)
        : CEditRecord(shader), m_otherName(std::move(otherName)) {}
    void Swap() override;
    size_t Bytes() const override;
    eEditEffect Effect() const override { return eEditEffect_Rename; }
    // The name the shader had before the last Swap (or the rename).
    const std::string& GetOtherName() const { return m_otherName; }

private:
    std::string m_otherName;
};
