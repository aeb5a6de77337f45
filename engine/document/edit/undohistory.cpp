// CUndoHistory: opening, merging and closing steps, undo and redo, the save
// point and the bounds. No GL calls. No wx.
#include "document/edit/undohistory.h"

#include "document/core/engine.h"

// Begin returns true only on the merge path; in that case m_new stays empty, and End later
// finishes the step that is already in m_steps.
bool CUndoHistory::Begin(const std::string& label, int mergeId, const void* mergeTarget,
                         const editView_t& view) {
    ENGINE_ASSERT_MSG(!m_open, "An undo step was opened while another was being recorded.");
    if (m_open) return false;
    // Merging only considers the last step, and only when nothing is undone. For example, with 3
    // steps and m_done 2, newest is null, so a new step opens.
    editStep_t* newest = m_done > 0 && m_done == m_steps.size() ? m_steps.back().get() : nullptr;
    if (newest && mergeId != 0 && newest->mergeId == mergeId && newest->mergeTarget == mergeTarget &&
        !IsAtSavePoint()) {
        m_open = newest;
        // The merged step's old size is removed here because End recomputes it and adds it back,
        // which keeps m_bytes from counting it twice.
        m_bytes -= newest->bytes;
        return true;
    }
    // The new step stays outside m_steps until End. That way an edit that records nothing leaves
    // no step behind.
    m_new = std::make_unique<editStep_t>();
    m_new->label = label;
    m_new->mergeId = mergeId;
    m_new->mergeTarget = mergeTarget;
    m_new->before = view;
    m_open = m_new.get();
    return false;
}

void CUndoHistory::TouchStage(CShader* shader, bool glsl, unsigned index) {
    if (!m_open) return;
    // The step keeps only one record per stage, so undoing it restores the stage as it was before
    // the step first touched it.
    for (const std::unique_ptr<CEditRecord>& record : m_open->records)
        if (record->Effect() == eEditEffect_StageData &&
            static_cast<const CStageDataRecord&>(*record).IsAbout(shader, glsl, index))
            return;
    m_open->records.push_back(std::make_unique<CStageDataRecord>(shader, glsl, index));
}

void CUndoHistory::Add(std::unique_ptr<CEditRecord> record) {
    if (m_open && record) m_open->records.push_back(std::move(record));
}

void CUndoHistory::End(const editView_t& view) {
    if (!m_open) return;
    editStep_t* step = m_open;
    m_open = nullptr;
    step->after = view;
    step->bytes = StepBytes(*step);
    if (m_new) {
        std::unique_ptr<editStep_t> added = std::move(m_new);
        // An empty step is discarded before DropUndone runs, so a no-op edit keeps the redo steps.
        if (added->records.empty()) return;
        DropUndone();
        m_steps.push_back(std::move(added));
        ++m_done;
    }
    // On a merge, this adds the recomputed size back. The bounds below never remove the only step.
    m_bytes += step->bytes;
    while (m_steps.size() > 1 && (m_steps.size() > MAX_STEPS || m_bytes > MAX_BYTES)) DropOldest();
}

const editStep_t* CUndoHistory::Undo() {
    if (!CanUndo()) return nullptr;
    editStep_t* step = m_steps[--m_done].get();
    // Records are swapped in reverse order, so the last record to run is the earliest one. For an
    // overlapping record, that one holds the oldest state.
    for (auto record = step->records.rbegin(); record != step->records.rend(); ++record) (*record)->Swap();
    return step;
}

const editStep_t* CUndoHistory::Redo() {
    if (!CanRedo()) return nullptr;
    editStep_t* step = m_steps[m_done++].get();
    for (std::unique_ptr<CEditRecord>& record : step->records) record->Swap();
    return step;
}

void CUndoHistory::Clear() {
    ENGINE_ASSERT_MSG(!m_open, "The undo history was cleared while a step was being recorded.");
    m_open = nullptr;
    m_new.reset();
    // Newest first: a later step may refer to what an earlier one holds.
    while (!m_steps.empty()) m_steps.pop_back();
    m_done = 0;
    m_savePoint = 0;
    m_bytes = 0;
}

void CUndoHistory::DropUndone() {
    // A save point among the steps about to be removed becomes unreachable. For example, saved at
    // 3 with m_done 2 gives -1.
    if (m_savePoint > static_cast<long>(m_done)) m_savePoint = -1;
    while (m_steps.size() > m_done) {
        m_bytes -= m_steps.back()->bytes;
        m_steps.pop_back();
    }
}

void CUndoHistory::DropOldest() {
    m_bytes -= m_steps.front()->bytes;
    m_steps.pop_front();
    --m_done;
    // A save point among the dropped steps can no longer be reached.
    m_savePoint = m_savePoint > 0 ? m_savePoint - 1 : -1;
}

size_t CUndoHistory::StepBytes(const editStep_t& step) {
    // The size counts container capacities, not just their lengths.
    size_t bytes = sizeof(step) + step.label.capacity() +
                   step.records.capacity() * sizeof(std::unique_ptr<CEditRecord>);
    for (const std::unique_ptr<CEditRecord>& record : step.records) bytes += record->Bytes();
    return bytes;
}
