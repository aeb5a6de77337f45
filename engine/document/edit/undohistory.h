// CUndoHistory: the steps of an open document that can be taken back and
// done again, the save point among them, and the bounds of what is kept.
// An edit opens a step, the objects it touches hand in their records once
// (TouchStage, Add), and the step closes; consecutive edits of one control
// of one target merge into one step. No GL calls. No wx.
#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "document/edit/editrecord.h"

class CShader;

// What the editor showed around an edit, restored with the step: the
// selected shader and stage, the property page and the tree's expansion.
struct editView_t {
    CShader* shader = nullptr;  // null: none selected
    int stageKind = -1;         // -1 none, 0 fixed, 1 GLSL
    int stageIndex = -1;        // place in its kind's list
    int page = -1;              // property page shown; -1 leaves it
    unsigned expanded = 0;      // the tree's bits for the shader's item
};

struct editStep_t {
    std::string label;                                 // "Blend Dst", "Rename Shader"
    int mergeId = 0;                                   // 0: never merged
    const void* mergeTarget = nullptr;                 // what the control edited
    std::vector<std::unique_ptr<CEditRecord>> records; // in the order made
    editView_t before, after;
    size_t bytes = 0;                                  // records and label, heap included
};

class CUndoHistory {
public:
    static constexpr size_t MAX_STEPS = 10000;
    static constexpr size_t MAX_BYTES = size_t(64) << 20;

    CUndoHistory() = default;
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    // Opens a step, or opens the newest one again when mergeId is not 0 and
    // equals its id and target, nothing was undone since and the document
    // was not saved at it. Returns true when it merged.
    bool Begin(const std::string& label, int mergeId, const void* mergeTarget, const editView_t& view);
    bool IsOpen() const { return m_open != nullptr; }
    // Records the stored fields of a stage unless the open step holds them.
    void TouchStage(CShader* shader, bool glsl, unsigned index);
    // Adds a record to the open step.
    void Add(std::unique_ptr<CEditRecord> record);
    // Closes the open step. A step without records is dropped; a kept one
    // drops the steps that were undone, then the oldest steps while more
    // than MAX_STEPS or MAX_BYTES are kept.
    void End(const editView_t& view);

    bool CanUndo() const { return !m_open && m_done > 0; }
    bool CanRedo() const { return !m_open && m_done < m_steps.size(); }
    // The step Undo or Redo would take, or null.
    const editStep_t* NextUndo() const { return CanUndo() ? m_steps[m_done - 1].get() : nullptr; }
    const editStep_t* NextRedo() const { return CanRedo() ? m_steps[m_done].get() : nullptr; }
    // Takes the newest done step back (its records swapped newest first) /
    // does the oldest undone step again; the step, or null when none.
    const editStep_t* Undo();
    const editStep_t* Redo();
    // Forgets every step; the current state is the save point.
    void Clear();

    // The document was saved in the current state.
    void MarkSaved() { m_savePoint = static_cast<long>(m_done); }
    // No state of the history equals the file any more.
    void InvalidateSavePoint() { m_savePoint = -1; }
    bool IsAtSavePoint() const { return m_savePoint == static_cast<long>(m_done); }

    size_t StepCount() const { return m_steps.size(); }
    size_t Bytes() const { return m_bytes; }

private:
    void DropUndone();
    void DropOldest();
    static size_t StepBytes(const editStep_t& step);

    std::deque<std::unique_ptr<editStep_t>> m_steps;  // oldest first
    size_t m_done = 0;            // steps in effect: m_steps[0, m_done)
    long m_savePoint = 0;         // m_done when saved; -1 when no state was saved
    size_t m_bytes = 0;           // sum of the kept steps' bytes
    editStep_t* m_open = nullptr; // the step being recorded (in m_steps when merged)
    std::unique_ptr<editStep_t> m_new;  // a new open step, not yet in m_steps
};
