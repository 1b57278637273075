/*
 * Judges one user action by comparing a snapshot of the window taken before it with one taken
 * after it, together with the boxes it showed. WindowState::Of takes the snapshots, and
 * BrokenRules hands them to a Rules object, which applies the rules common to all actions and then
 * those of the action at hand. Each broken rule becomes one line of text, and checking goes on
 * after it. Some rules read the live form and the noise unit's settings instead of a snapshot, so
 * the check has to run before the next event changes them.
 */
#include "WindowRules.h"

#include <QRegularExpression>
#include <bit>
#include <cstdint>
#include <optional>

#include "FieldNumbers.h"
#include "FloatFault.h"
#include "NoiseUnit.h"
#include "TFrameForm.h"
#include "WindowDesign.h"

namespace Monkey {

namespace {

const QString kReportHeader =
    QStringLiteral("//////////   現在の設定で各ノイズ関数が返す値の範囲   //////////");
// The spacing is part of the form. The two captures are the coordinates, which TitleHasReadOutForm
// examines again for their sign.
const QRegularExpression kReadOutTitle(
    QStringLiteral(R"(^Perlin Noise  \(x,  y\)  =  \((-?\d+\.\d{3}),   (-?\d+\.\d{3})\)$)"));
// Stands for the range 0 to 1 in text: after "1." only zeros may follow, and a minus sign never
// matches.
const QRegularExpression kValueText(QStringLiteral(R"(^(0\.\d{17}|1\.0{17})$)"));

// Splits the fields in two: indices 0 to 2 hold the point, 3 to 6 the range. CheckPlainDraw
// expects a different outcome for a bad field in each group.
constexpr int kFirstRangeField = 3;  // Edit5 in WindowState::fields
constexpr int kFieldCount = 7;

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The inserted text is not scanned again, so a field that itself contains "%s" is quoted
// unchanged.
QString ConversionMessage(const QString& text) {
    return Utf8(Platform::kConversionErrorFormat).replace(QStringLiteral("%s"), text);
}

bool FloatingPointMessage(const QString& message) {
    return message == Utf8(Platform::kInvalidOperationMessage) ||
           message == Utf8(Platform::kDivisionByZeroMessage) ||
           message == Utf8(Platform::kOverflowMessage);
}

// One of the four messages of the failure convention; a conversion error
// quotes the text of one of the input fields as it stands.
bool AllowedError(const QString& message, const WindowState& after) {
    if (FloatingPointMessage(message)) return true;
    for (const QString& field : after.fields)
        if (message == ConversionMessage(field)) return true;
    return false;
}

// The message of the first of fields[first, last) that is not a double.
std::optional<QString> FirstFieldFault(const WindowState& state, int first, int last) {
    // Stops at the first bad field, so the order of the indices decides which message is expected:
    // with "1", "x", "y" in the range searched, only the message for "x" comes back.
    for (int i = first; i < last; ++i) {
        try {
            Frame::FieldNumber(state.fields[i]);
        } catch (const Platform::Fault& fault) {
            return QString::fromStdString(fault.message());
        }
    }
    return std::nullopt;
}

// The value text a complete draw leaves in Edit1: the function of the octave
// box at the point of the fields.
std::optional<QString> ExpectedValueText(const WindowState& state) {
    // The catch covers the noise call as well as the three conversions, so an empty result means
    // that no value can be expected at this point, for whichever reason.
    try {
        const double x = Frame::FieldNumber(state.fields[0]);
        const double y = Frame::FieldNumber(state.fields[1]);
        const double z = Frame::FieldNumber(state.fields[2]);
        const double value = state.ticked[3]
                                 ? NoiseUnit::opnoise(NoiseUnit::kStandardOctaves,
                                                      NoiseUnit::kStandardPersistence, x, y, z)
                                 : NoiseUnit::noise(x, y, z);
        return Frame::FixedText(value, 17);
    } catch (const Platform::Fault&) {
        return std::nullopt;
    }
}

// A bitmap with no pixels is a null image, whatever its one non-zero side.
bool PictureFillsControl(const QImage& picture, const QSize& control) {
    // A null image reports 0 x 0, so comparing sizes alone would reject the right result for a
    // control of, say, 0 x 50.
    return control.isEmpty() ? picture.isNull() : picture.size() == control;
}

QString Sizes(const QImage& picture, const QSize& control) {
    return QString("picture %1 x %2, image control %3 x %4")
        .arg(picture.width())
        .arg(picture.height())
        .arg(control.width())
        .arg(control.height());
}

// The white image takes the picture's own size and format, so that only the pixels can make the
// two differ.
bool AllWhite(const QImage& picture) {
    QImage white(picture.size(), picture.format());
    white.fill(Qt::white);
    return picture == white;
}

// The sign test runs on the text as shown: "-0.000" is rejected because it has no digit from 1 to
// 9, while "-0.010" passes.
bool TitleHasReadOutForm(const QString& title) {
    const auto match = kReadOutTitle.match(title);
    if (!match.hasMatch()) return false;
    // A number that shows as zero has no minus sign.
    for (int i = 1; i <= 2; ++i)
        if (match.captured(i).startsWith('-') &&
            !match.captured(i).contains(QRegularExpression("[1-9]")))
            return false;
    return true;
}

// Serves a single event. It keeps references to the caller's objects, so these must outlive it,
// and a second Check would append to the findings of the first.
class Rules {
  public:
    Rules(const Event& event, const WindowState& before, const WindowState& after,
          const Shown& shown, TFrameForm& form)
        : event_(event), before_(before), after_(after), shown_(shown), form_(form) {}

    // An action without a case here would be held to the common rules only.
    QStringList Check() {
        CheckEveryEvent();
        switch (event_.action) {
            case Action::Type:
            case Action::OtherKey:
            case Action::EnterInEdit1:
                CheckNothingDrawn();
                break;
            case Action::ToggleBox:
                if (before_.ticked == after_.ticked)
                    CheckNothingDrawn();  // the click missed the box
                else
                    CheckPlainDraw();
                break;
            case Action::Enter:
            case Action::DrawButton:
                CheckPlainDraw();
                break;
            case Action::Scroll:
                CheckScroll();
                break;
            case Action::Report:
                CheckReport();
                break;
            case Action::MouseUp:
                CheckReadOut();
                break;
            case Action::Resize:
                CheckResize();
                break;
        }
        return broken_;
    }

  private:
    // Records a failure and lets the caller carry on, so code after a Require must not assume that
    // the rule held. The text for seen is built before the rule is looked at, so it has to be
    // computable even when the rule holds.
    void Require(bool holds, const QString& rule, const QString& seen = {}) {
        if (!holds) broken_ << (seen.isEmpty() ? rule : rule + " (seen: " + seen + ")");
    }

    // What is typed into Edit1 stays there until the next complete draw.
    bool TypedIntoEdit1() const {
        return event_.action == Action::Type && event_.field == QStringLiteral("Edit1");
    }

    void CheckEveryEvent() {
        for (const QString& error : shown_.errors)
            Require(AllowedError(error, after_),
                    "an error box shows one of the four messages, quoting a field's text", error);
        Require(after_.title == Frame::kTitle || TitleHasReadOutForm(after_.title),
                "the title is the start title or a read-out", after_.title);
        // The title is compared with the one before the event, so a read-out from an earlier mouse
        // release may stay in place through other actions.
        if (event_.action != Action::MouseUp)
            Require(after_.title == before_.title, "only a read-out changes the title",
                    after_.title);
        // Comparing the bits makes a low end of -0.0 a broken rule, which == would let through.
        Require(std::bit_cast<std::uint64_t>(NoiseUnit::NoiseRangeLow) ==
                        std::bit_cast<std::uint64_t>(0.0) &&
                    NoiseUnit::NoiseRangeHigh == 1.0,
                "the normalization window stays 0 to 1");
        // Index 4 is CheckBox5, and index 3 in the caption rule below is CheckBox4.
        Require(NoiseUnit::NoiseVersion ==
                    (after_.ticked[4] ? NoiseUnit::kLatticeVersion : NoiseUnit::kImprovedVersion),
                "the noise version follows the version box",
                QString::number(NoiseUnit::NoiseVersion));
        Require(NoiseUnit::LatticeDimension == 3, "the lattice dimension stays 3");
        Require(after_.label1 == (after_.ticked[3] ? Frame::kOctavesCaption : Frame::kNoiseCaption),
                "Label1 names the function of the octave box", after_.label1);
        Require(form_.Tag == 1, "the window stays marked as shown");
        // Only a change is matched against the pattern, because text typed by an earlier event may
        // still be standing in Edit1.
        if (!TypedIntoEdit1() && after_.edit1 != before_.edit1)
            Require(kValueText.match(after_.edit1).hasMatch(),
                    "Edit1 changes only to a value in [0, 1] with 17 decimals", after_.edit1);
    }

    void CheckNothingDrawn() {
        Require(shown_.errors.isEmpty() && shown_.messages.isEmpty(), "nothing is shown",
                shown_.errors.join(" | "));
        // Compares contents, so a redraw that yields the same pixels goes unnoticed.
        Require(after_.picture == before_.picture, "the picture stays");
        if (!TypedIntoEdit1()) Require(after_.edit1 == before_.edit1, "Edit1 stays", after_.edit1);
    }

    // After a complete draw the picture fills the image control and Edit1
    // holds the value at the point.
    void CheckCompleteDraw() {
        // Reached only when no error was shown, from a plain draw, a scroll or a resize.
        Require(PictureFillsControl(after_.picture, after_.imageControl),
                "a complete draw leaves a picture of the image control's size",
                Sizes(after_.picture, after_.imageControl));
        Require(form_.FPixelWidth == after_.imageControl.width() &&
                    form_.FPixelHeight == after_.imageControl.height(),
                "a complete draw sets the frame up at the image control's size");
        // Computed afresh from the fields after the event, so Edit1 is checked against a direct
        // call of the noise unit and not against an earlier text.
        const auto expected = ExpectedValueText(after_);
        Require(expected.has_value(), "a complete draw had a point made of numbers");
        // A missing value was already recorded by the rule above; the test keeps the empty
        // optional from being dereferenced.
        if (expected)
            Require(after_.edit1 == *expected,
                    "Edit1 holds the value at the point, expected " + *expected, after_.edit1);
    }

    void CheckPlainDraw() {
        Require(shown_.errors.size() <= 1 && shown_.messages.isEmpty(),
                "a draw shows at most one error", shown_.errors.join(" | "));
        // Range fields come before the point fields. With Edit2 and Edit5 both unreadable, the one
        // error expected is Edit5's, and the old picture must still be there; the blank picture
        // belongs to a bad point field alone.
        if (const auto rangeFault = FirstFieldFault(after_, kFirstRangeField, kFieldCount)) {
            Require(shown_.errors == QStringList{*rangeFault},
                    "a range field that is not a double fails the draw with its own error",
                    shown_.errors.join(" | "));
            Require(after_.picture == before_.picture,
                    "a failing range field leaves the previous picture");
            Require(after_.edit1 == before_.edit1, "a failing draw leaves Edit1", after_.edit1);
            return;
        }
        if (shown_.errors.isEmpty()) {
            CheckCompleteDraw();
            return;
        }
        Require(after_.edit1 == before_.edit1, "a failing draw leaves Edit1", after_.edit1);
        const auto pointFault = FirstFieldFault(after_, 0, kFirstRangeField);
        // The message shown picks the branch, not the bad field alone: a floating-point message is
        // accepted below even when a point field is unreadable.
        if (pointFault && shown_.errors.first() == *pointFault) {
            Require(PictureFillsControl(after_.picture, after_.imageControl) &&
                        AllWhite(after_.picture),
                    "a failing point field leaves a blank picture of the image's size",
                    Sizes(after_.picture, after_.imageControl));
        } else {
            Require(FloatingPointMessage(shown_.errors.first()),
                    "a draw with fields made of numbers fails only on a floating-point fault",
                    shown_.errors.first());
        }
    }

    void CheckScroll() {
        Require(shown_.errors.size() <= 1 && shown_.messages.isEmpty(),
                "a scroll shows at most one error", shown_.errors.join(" | "));
        // The indices left out, 3 and 5, are Edit5 and Edit7, the two fields a scroll may rewrite.
        for (int i : {0, 1, 2, 4, 6})
            Require(after_.fields[i] == before_.fields[i], "a scroll writes only Left and Right",
                    after_.fields[i]);
        // Unlike a plain draw, a failed scroll is not held to any particular picture.
        if (shown_.errors.isEmpty())
            CheckCompleteDraw();
        else
            Require(after_.edit1 == before_.edit1, "a failing scroll leaves Edit1", after_.edit1);
    }

    void CheckReport() {
        Require(shown_.errors.size() + shown_.messages.size() == 1,
                "the report shows one box: the report or an error",
                QString::number(shown_.errors.size() + shown_.messages.size()));
        // Does nothing when the one box was an error, which leaves just the two rules below to
        // check.
        for (const QString& report : shown_.messages)
            Require(report.startsWith(kReportHeader) && report.count("\n\r") == 11,
                    "the report has its header and four result lines", report.left(200));
        Require(after_.picture == before_.picture, "the report draws nothing");
        Require(after_.edit1 == before_.edit1, "the report leaves Edit1", after_.edit1);
    }

    void CheckReadOut() {
        Require(shown_.errors.size() <= 1 && shown_.messages.isEmpty(),
                "a read-out shows at most one error", shown_.errors.join(" | "));
        // Only the form of the title is checked, not whether its numbers fit the mouse position.
        if (shown_.errors.isEmpty())
            Require(TitleHasReadOutForm(after_.title), "a read-out writes the title", after_.title);
        else
            Require(after_.title == before_.title, "a failing read-out leaves the title",
                    after_.title);
        Require(after_.picture == before_.picture, "a read-out draws nothing");
        Require(after_.edit1 == before_.edit1, "a read-out leaves Edit1", after_.edit1);
    }

    void CheckResize() {
        // Takes the size from the live form and compares it with the snapshot, since a resize to
        // the present size must not be judged as a draw.
        if (form_.size() == before_.window) {
            Require(shown_.errors.isEmpty(), "the same size draws nothing");
            return;
        }
        Require(shown_.messages.isEmpty(), "a resize shows no report");
        // After an error, neither the picture nor Edit1 is checked further here; the common rules
        // still apply.
        if (shown_.errors.isEmpty()) CheckCompleteDraw();
    }

    // The snapshots are held by reference, while broken_ belongs to this object and keeps the
    // findings in the order of the checks.
    const Event& event_;
    const WindowState& before_;
    const WindowState& after_;
    const Shown& shown_;
    TFrameForm& form_;
    QStringList broken_;
};

}  // namespace

WindowState WindowState::Of(TFrameForm& form) {
    WindowState state;
    state.title = form.Caption();
    state.edit1 = form.Edit1->text();
    state.label1 = form.Label1->text();
    // This order fixes the indices used by the rules: Edit2 to Edit4 become 0 to 2 and Edit5 to
    // Edit8 become 3 to 6. Reordering it would make the rules read the wrong fields without any
    // compile error.
    const std::array<Platform::Edit*, 7> fields = {form.Edit2, form.Edit3, form.Edit4, form.Edit5,
                                                   form.Edit6, form.Edit7, form.Edit8};
    for (std::size_t i = 0; i < fields.size(); ++i) state.fields[i] = fields[i]->text();
    // Box n lands at index n - 1, which the octave and version rules rely on.
    const std::array<Platform::CheckBox*, 5> boxes = {
        form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4, form.CheckBox5};
    for (std::size_t i = 0; i < boxes.size(); ++i) state.ticked[i] = boxes[i]->isChecked();
    state.imageControl = form.Image1->size();
    state.window = form.size();
    state.picture = form.Image1->Image();
    return state;
}

QStringList BrokenRules(const Event& event, const WindowState& before, const WindowState& after,
                        const Shown& shown, TFrameForm& form) {
    // Check returns a copy of the list, so the result outlives the temporary Rules object.
    return Rules(event, before, after, shown, form).Check();
}

}  // namespace Monkey
