// The window's commands: drawing, the keys and boxes that redraw, scrolling,
// the coordinate read-out, and drawing when the window opens or is resized.
// Every handler runs through the platform's handler runner, so a fault stops
// it where it stands and shows the error box.

#include "Extended.h"
#include "FieldNumbers.h"
#include "MessageBoxes.h"
#include "NoiseUnit.h"
#include "RangeReport.h"
#include "TFrameForm.h"
#include "WaitCursor.h"
#include "WindowDesign.h"

using Platform::Extended;
using Platform::StoreDouble;

namespace {

constexpr int kEnterKey = 13;
constexpr int kFramePenWidth = 2;
constexpr QColor kFramePenColor = Frame::clBlack;
constexpr QColor kFrameBrushColor = Frame::clWhite;

constexpr int kValueDecimals = 17;
constexpr int kReadOutDecimals = 3;

const QString kReadOutPrefix = QStringLiteral("Perlin Noise  (x,  y)  =  (");
const QString kReadOutSeparator = QStringLiteral(",   ");
const QString kReadOutSuffix = QStringLiteral(")");

// A written field shows its text from the start, as a typed one does.
void WriteField(Platform::Edit* field, const QString& text) {
    field->setText(text);
    field->setCursorPosition(0);
}

// The point as the draw read it, with the frame, boxes and version it drew.
Frame::DrawnView DrawnBy(const TFrameForm& form, double x, double y, double z) {
    return Frame::DrawnView{
        .x = x,
        .y = y,
        .z = z,
        .left = form.FLeft,
        .top = form.FTop,
        .right = form.FRight,
        .bottom = form.FBottom,
        .pixelWidth = form.FPixelWidth,
        .pixelHeight = form.FPixelHeight,
        .curves = {form.CheckBox1->isChecked(), form.CheckBox2->isChecked(),
                   form.CheckBox3->isChecked()},
        .octaves = form.CheckBox4->isChecked(),
        .version = NoiseUnit::NoiseVersion,
    };
}

}  // namespace

// Sets the frame up from the range fields, draws, then shows the value at
// the point. A failure anywhere leaves Edit1 as it was, so its value always
// belongs to a complete picture.
void TFrameForm::Button1Click(QObject* /*Sender*/) {
    SetupFrame(kFramePenWidth, kFramePenColor, kFrameBrushColor);
    if (OnGraphCleared) OnGraphCleared();
    DrawGraph();
    const double x = Frame::FieldNumber(Edit2->text());
    const double y = Frame::FieldNumber(Edit3->text());
    const double z = Frame::FieldNumber(Edit4->text());
    const double value = CheckBox4->isChecked()
                             ? NoiseUnit::opnoise(NoiseUnit::kStandardOctaves,
                                                  NoiseUnit::kStandardPersistence, x, y, z)
                             : NoiseUnit::noise(x, y, z);
    WriteField(Edit1, Frame::FixedText(value, kValueDecimals));
    if (OnDrawn) OnDrawn(DrawnBy(*this, x, y, z));
}

void TFrameForm::DrawOnEnter(QObject* Sender, int Key) {
    if (Key == kEnterKey) Button1Click(Sender);
}

void TFrameForm::Edit2KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    DrawOnEnter(Sender, Key);
}
void TFrameForm::Edit3KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    DrawOnEnter(Sender, Key);
}
void TFrameForm::Edit4KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    DrawOnEnter(Sender, Key);
}
void TFrameForm::Edit5KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    DrawOnEnter(Sender, Key);
}
void TFrameForm::Edit6KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    DrawOnEnter(Sender, Key);
}
void TFrameForm::Edit7KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    DrawOnEnter(Sender, Key);
}
void TFrameForm::Edit8KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    DrawOnEnter(Sender, Key);
}

void TFrameForm::CheckBox1Click(QObject* Sender) {
    Button1Click(Sender);
}
void TFrameForm::CheckBox2Click(QObject* Sender) {
    Button1Click(Sender);
}
void TFrameForm::CheckBox3Click(QObject* Sender) {
    Button1Click(Sender);
}

void TFrameForm::CheckBox4Click(QObject* Sender) {
    Label1->SetCaption(CheckBox4->isChecked() ? Frame::kOctavesCaption : Frame::kNoiseCaption);
    Button1Click(Sender);
}

void TFrameForm::CheckBox5Click(QObject* Sender) {
    NoiseUnit::NoiseVersion =
        CheckBox5->isChecked() ? NoiseUnit::kLatticeVersion : NoiseUnit::kImprovedVersion;
    Button1Click(Sender);
}

// The shift is the width of the frame of the last draw, computed on doubles;
// each end is written back as a 15-digit text, which the draw reads again.
void TFrameForm::Scroll(QObject* Sender, int direction) {
    const double width = StoreDouble(static_cast<Extended>(FRight) - FLeft);
    const Extended shift = direction * static_cast<Extended>(width);
    FLeft = StoreDouble(FLeft + shift);
    WriteField(Edit5, Frame::GeneralText(FLeft));
    FRight = StoreDouble(FRight + shift);
    WriteField(Edit7, Frame::GeneralText(FRight));
    Button1Click(Sender);
}

void TFrameForm::Button2Click(QObject* Sender) {
    Scroll(Sender, -1);
}
void TFrameForm::Button3Click(QObject* Sender) {
    Scroll(Sender, +1);
}

void TFrameForm::Image1MouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    const TWorldPoint world = PixelToWorld(TPoint{X, Y});
    SetCaption(kReadOutPrefix + Frame::FixedText(world.X, kReadOutDecimals) + kReadOutSeparator +
               Frame::FixedText(world.Y, kReadOutDecimals) + kReadOutSuffix);
}

void TFrameForm::FormShow(QObject*) {
    Tag = 1;
    SetClientWidth(Frame::kClientWidth);
    SetClientHeight(Frame::kClientHeight);
}

void TFrameForm::FormResize(QObject* Sender) {
    if (Tag != 0) Button1Click(Sender);
}

// The range report for the point as typed, drawn or not. It changes nothing
// in the window; a bad field or a fault in a scan shows the error box instead.
void TFrameForm::Button4Click(QObject*) {
    const double x = Frame::FieldNumber(Edit2->text());
    const double y = Frame::FieldNumber(Edit3->text());
    const double z = Frame::FieldNumber(Edit4->text());
    const RangeReport::Ranges ranges = [&] {
        const Platform::WaitCursor waiting;
        return RangeReport::ScanRanges(x, y, z);
    }();
    const std::string report = RangeReport::FormatReport(ranges, Frame::LocaleDecimalSeparator());
    Platform::CurrentMessageBoxes().ShowMessage(QString::fromStdString(report));
}
