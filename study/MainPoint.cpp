#include "MainPoint.h"

#include "HandlerRunner.h"
#include "NoiseFunction.h"
#include "StudyNumbers.h"
#include "TFrameForm.h"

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
    bool drawn = false;
    if (octaves && *octaves != form.CheckBox4->isChecked()) {
        form.CheckBox4->click();
        drawn = true;
    }
    if (version && (*version == kLatticeVersion) != form.CheckBox5->isChecked()) {
        form.CheckBox5->click();
        drawn = true;
    }
    if (drawn) return;
    Platform::RunHandler([&] {
        int key = kEnterKey;
        form.Edit2KeyUp(form.Edit2, key, Qt::NoModifier);
    });
}

}  // namespace Study
