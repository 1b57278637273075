#include "MainPoint.h"

#include "HandlerRunner.h"
#include "NoiseFunction.h"
#include "StudyNumbers.h"
#include "TFrameForm.h"
#include "WindowDesign.h"

namespace Study {

namespace {

constexpr int kEnterKey = 13;

void Write(Platform::Edit* field, double value) {
    field->setText(ShortestText(value));
    field->setCursorPosition(0);
}

}  // namespace

void MoveMainPoint(TFrameForm& form, double x, double y, double z,
                   std::optional<std::int32_t> version, std::optional<bool> octaves) {
    Write(form.Edit2, x);
    Write(form.Edit3, y);
    Write(form.Edit4, z);
    const bool versionChanges =
        version && (*version == kLatticeVersion) != form.CheckBox5->isChecked();
    if (octaves && *octaves != form.CheckBox4->isChecked()) {
        if (!versionChanges) {
            form.CheckBox4->click();
            return;
        }
        // Both boxes change: one draw, not a first one of a function that is
        // neither the old nor the new. The octaves box is set as its click
        // would set it, caption included, and the version's click draws.
        form.CheckBox4->setChecked(*octaves);
        form.Label1->SetCaption(*octaves ? Frame::kOctavesCaption : Frame::kNoiseCaption);
    }
    if (versionChanges) {
        form.CheckBox5->click();
        return;
    }
    Platform::RunHandler([&] {
        int key = kEnterKey;
        form.Edit2KeyUp(form.Edit2, key, Qt::NoModifier);
    });
}

}  // namespace Study
