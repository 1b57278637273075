#include "MainPoint.h"

#include "FieldNumbers.h"
#include "HandlerRunner.h"
#include "TFrameForm.h"

namespace Study {

namespace {

constexpr int kEnterKey = 13;

void Write(Platform::Edit* field, double value) {
    field->setText(Frame::GeneralText(value));
    field->setCursorPosition(0);
}

}  // namespace

void MoveMainPoint(TFrameForm& form, double x, double y, double z) {
    Write(form.Edit2, x);
    Write(form.Edit3, y);
    Write(form.Edit4, z);
    Platform::RunHandler([&] {
        int key = kEnterKey;
        form.Edit2KeyUp(form.Edit2, key, Qt::NoModifier);
    });
}

}  // namespace Study
