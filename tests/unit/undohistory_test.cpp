// The undo history of the document library: records that give back every
// field of a stage, stages and shaders taken out of their lists and put back
// at their place (the same objects), renames, merged steps, the save point,
// the redo branch and the bounds on what is kept.
#include <gtest/gtest.h>

#include <string>

#include "document/edit/undohistory.h"
#include "document/materials/shaderdump.h"
#include "lshader_fixture.h"
#include "lshader_generator.h"

namespace {
// The fixture builds shaders in the library returned by shaders(), and Dump serialises all of them
// to JSON, so two library states compare as two strings; each test gets its own empty history.
class UndoHistoryTest : public LShaderTest {
protected:
    // count generated shaders "s0" ...
    void Generate(int count, unsigned seed) {
        // The seed fixes the generated names and fields, so every run builds the same shaders.
        CShaderGenerator generate(seed);
        for (int i = 0; i < count; ++i) {
            CShader* shader = shaders()->CreateShader(generate.ShaderName(i).c_str());
            shader->Reset();
            generate.Fill(*shader);
        }
    }
    static std::string Dump() { return Shader_DumpAllJSON(*shaders()); }

    CUndoHistory history;
};

TEST_F(UndoHistoryTest, StageDataComesBackExactlyOnUndoAndAgainOnRedo) {
    Generate(12, 5);
    CShaderGenerator scramble(77);
    for (unsigned s = 0; s < shaders()->GetShaderCount(); ++s) {
        CShader* shader = shaders()->GetShader(s);
        for (bool glsl : {false, true}) {
            // The loop visits both kinds of stage; the index stays below the count of the kind
            // chosen.
            const unsigned count = glsl ? shader->m_numGLSLStages : shader->m_numFixedStages;
            for (unsigned i = 0; i < count; ++i) {
                SCOPED_TRACE(std::string(shader->GetName()) + (glsl ? " glsl " : " fixed ") + std::to_string(i));
                const std::string before = Dump();
                // TouchStage is called inside the step and before any field changes, so the step
                // holds the stage as it was before the edit.
                history.Begin("Edit", 0, nullptr, editView_t());
                history.TouchStage(shader, glsl, i);
                CShaderStage* stage = shader->GetStage(glsl, i);
                stage->Reset();  // every field away from what the generator gave it
                stage->m_blendSrc = GL_DST_COLOR;
                // The test expects Undo to bring back this shader-level flag as well, although
                // only a stage was touched.
                shader->m_hasBlend = !shader->m_hasBlend;
                history.End(editView_t());
                const std::string after = Dump();
                // Without this check an edit that changed nothing would make the undo comparison
                // below prove nothing.
                ASSERT_NE(after, before);
                ASSERT_NE(history.Undo(), nullptr);
                EXPECT_EQ(Dump(), before);
                // The stage is restored in place: the pointer held before the edit is still the
                // one in the shader.
                EXPECT_EQ(shader->GetStage(glsl, i), stage) << "the same stage object";
                ASSERT_NE(history.Redo(), nullptr);
                EXPECT_EQ(Dump(), after);
                // This last Undo returns the library to the generated data, so each iteration
                // starts its edit from the same state.
                ASSERT_NE(history.Undo(), nullptr);
            }
        }
    }
}

TEST_F(UndoHistoryTest, RemovedShadersAndStagesComeBackAtTheirPlace) {
    Generate(5, 9);
    CShader* middle = shaders()->GetShader(2);
    while (middle->m_numFixedStages < 3) middle->AddFixedStage();
    CShaderStage* second = middle->GetStage(false, 1);
    const std::string before = Dump();

    history.Begin("Remove Stage", 0, nullptr, editView_t());
    history.Add(CStageListRecord::Remove(middle, false, 1));
    history.End(editView_t());
    history.Begin("Remove Shader", 0, nullptr, editView_t());
    history.Add(CShaderListRecord::Remove(middle));
    history.End(editView_t());
    // Five generated shaders minus the removed one gives 4.
    EXPECT_EQ(shaders()->GetShaderCount(), 4u);
    EXPECT_EQ(shaders()->FindShader(middle->GetName()), nullptr);
    const std::string removed = Dump();

    // Undo runs newest first, so the shader comes back before its stage.
    history.Undo();
    // The shader returns at its old index 2, not at the end of the list.
    EXPECT_EQ(shaders()->GetShader(2), middle);
    EXPECT_EQ(shaders()->FindShader(middle->GetName()), middle);
    history.Undo();
    EXPECT_EQ(middle->GetStage(false, 1), second);
    EXPECT_EQ(Dump(), before);
    history.Redo();
    history.Redo();
    EXPECT_EQ(Dump(), removed);
    history.Clear();  // deletes the removed shader and stage (sanitizer builds check)
    // Clear frees the records but leaves the library as it is: still 4 shaders.
    EXPECT_EQ(shaders()->GetShaderCount(), 4u);
}

TEST_F(UndoHistoryTest, RenamesAndAddedShadersAreTakenBack) {
    Generate(3, 2);
    const std::string before = Dump();
    CShader* first = shaders()->GetShader(0);
    const std::string oldName = first->GetName();
    // The rename happens first; the record is then built from the shader and the name it had
    // before.
    ASSERT_TRUE(shaders()->RenameShader(oldName.c_str(), "renamed"));
    history.Begin("Rename Shader", 0, nullptr, editView_t());
    history.Add(std::make_unique<CRenameRecord>(first, oldName));
    history.End(editView_t());
    history.Begin("Add Shader", 0, nullptr, editView_t());
    CShader* added = shaders()->CreateShader("added");
    added->Reset();
    // The added shader is created outside the history; the Added record lets Undo take it out of
    // the list and Redo put it back.
    history.Add(CShaderListRecord::Added(added));
    history.End(editView_t());
    history.Undo();
    history.Undo();
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(shaders()->FindShader(oldName.c_str()), first);
    EXPECT_EQ(shaders()->FindShader("added"), nullptr);
    history.Redo();
    history.Redo();
    EXPECT_EQ(shaders()->FindShader("renamed"), first);
    // Redo puts the added shader back at index 3, after the three generated ones.
    EXPECT_EQ(shaders()->GetShader(3), added);
    // A new edit now drops nothing (nothing undone); after one undo it drops
    // the undone step, which holds the added shader (deleted, not leaked).
    history.Undo();
    history.Begin("Rename Shader", 0, nullptr, editView_t());
    ASSERT_TRUE(shaders()->RenameShader("renamed", "again"));
    history.Add(std::make_unique<CRenameRecord>(first, "renamed"));
    history.End(editView_t());
    EXPECT_FALSE(history.CanRedo());
    // Two steps remain: the first rename and this one; the undone Add step was dropped by the new
    // edit.
    EXPECT_EQ(history.StepCount(), 2u);
}

// One edit of a control: a step that records the stage's data once.
void EditAlphaRef(CUndoHistory& history, CShader* shader, int mergeId, const void* target, float value) {
    // Consecutive steps with the same non-zero merge id and the same target become one step, as
    // the next test shows.
    history.Begin("Alpha Reference Value", mergeId, target, editView_t());
    history.TouchStage(shader, false, 0);
    shader->GetStage(false, 0)->m_alphaRef = value;
    history.End(editView_t());
}

TEST_F(UndoHistoryTest, ConsecutiveEditsOfOneControlAndTargetMerge) {
    CShader* shader = shaders()->CreateShader("one");
    shader->Reset();
    shader->AddFixedStage();
    const int a = 1, b = 2;
    const struct {
        int mergeId;
        const void* target;
        size_t steps;  // after this edit
    } edits[] = {{5, &a, 1}, {5, &a, 1}, {5, &a, 1}, {5, &b, 2}, {6, &b, 3}, {0, &b, 4}, {0, &b, 5}};
    float value = 0.0f;
    for (const auto& edit : edits) {
        // Each edit sets the next value, 0.1 then 0.2 up to 0.7.
        EditAlphaRef(history, shader, edit.mergeId, edit.target, value += 0.1f);
        EXPECT_EQ(history.StepCount(), edit.steps) << value;
    }
    // The first three were one step: undoing the first step gives 0.75.
    while (history.CanUndo()) history.Undo();
    // Undoing everything gives back the value before the first edit, since the merged step kept
    // the data from before its first edit, not from before the second or third.
    EXPECT_FLOAT_EQ(shader->GetStage(false, 0)->m_alphaRef, 0.75f);
}

TEST_F(UndoHistoryTest, TheSavePointFollowsUndoRedoAndItsBranch) {
    CShader* shader = shaders()->CreateShader("one");
    shader->Reset();
    shader->AddFixedStage();
    // An empty history counts as being at the save point.
    EXPECT_TRUE(history.IsAtSavePoint());
    EditAlphaRef(history, shader, 5, nullptr, 0.1f);
    EXPECT_FALSE(history.IsAtSavePoint());
    history.MarkSaved();
    EditAlphaRef(history, shader, 5, nullptr, 0.2f);
    EXPECT_EQ(history.StepCount(), 2u) << "no merge across the save point";
    history.Undo();
    // One undo returns to the state that was saved.
    EXPECT_TRUE(history.IsAtSavePoint());
    history.Undo();
    EXPECT_FALSE(history.IsAtSavePoint());
    // A new edit here drops the saved state from the redo branch: no state
    // is saved any more.
    EditAlphaRef(history, shader, 0, nullptr, 0.3f);
    history.Undo();
    // Neither state reached by Undo or Redo is the saved one any more.
    EXPECT_FALSE(history.IsAtSavePoint());
    history.Redo();
    EXPECT_FALSE(history.IsAtSavePoint());
    history.InvalidateSavePoint();
    history.Clear();
    // After InvalidateSavePoint, Clear still makes the empty history count as saved, as at the
    // start.
    EXPECT_TRUE(history.IsAtSavePoint());
}

TEST_F(UndoHistoryTest, OnlyTheNewestStepsAreKept) {
    CShader* shader = shaders()->CreateShader("one");
    shader->Reset();
    shader->AddFixedStage();
    // Merge id 0 makes every edit its own step; edit i sets the value i + 1.
    for (size_t i = 0; i < CUndoHistory::MAX_STEPS + 5; ++i)
        EditAlphaRef(history, shader, 0, nullptr, static_cast<float>(i + 1));
    EXPECT_EQ(history.StepCount(), CUndoHistory::MAX_STEPS);
    // The kept steps also stay below the byte bound.
    EXPECT_LT(history.Bytes(), CUndoHistory::MAX_BYTES);
    size_t undone = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, CUndoHistory::MAX_STEPS);
    // Trace: the oldest kept step is the sixth edit, which set 6, so undoing it restores 5, the
    // value the fifth edit left.
    EXPECT_FLOAT_EQ(shader->GetStage(false, 0)->m_alphaRef, 5.0f) << "the five oldest steps are gone";
    EXPECT_FALSE(history.IsAtSavePoint()) << "the opened state can no longer be reached";
}
}  // namespace
