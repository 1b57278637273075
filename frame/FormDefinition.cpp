// The window as designed: every control with its place, size, text, font,
// colours and tab order, its events wired to the handlers, and the layout that
// keeps the panels aligned when the window is resized.

#include <QLineEdit>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <type_traits>

#include "ControlHints.h"
#include "Fonts.h"
#include "TFrameForm.h"
#include "WindowDesign.h"

// Builds the window in a fixed order: the constructor sizes the form, creates the controls, lays
// them out and only then attaches the handlers, so setting the initial texts and checks cannot
// start a draw. Two panels split the client area into an input strip of fixed height and a graph
// area that takes the rest. From then on the event lambdas pass each event to a TFrameForm method,
// and resizeEvent repeats the layout for the new size. The drawing and command code reads the
// controls through member pointers, so CreateControls must run before any of it.
TFrameForm* FrameForm = nullptr;

namespace {

constexpr int kFormLeft = 197;
constexpr int kFormTop = 114;
// Has to contain the lowest controls of the input strip, which end at 80 + 25 = 105.
constexpr int kPanel1Height = 117;
constexpr int kBevel = 1;

constexpr int kSmallFont = -12;
constexpr int kLargeFont = -16;

// Pixels measured from the parent's corner, with a size rather than a far corner: {240, 12, 177,
// 24} ends at x = 417 and y = 36.
struct Place {
    int left, top, width, height;
};

// Works for any control with a setText method. The control is not deleted in this code: its Qt
// parent owns it.
template <typename Control>
Control* Make(QWidget* parent, const char* name, Place place, const QString& text, int fontHeight,
              const QString& accessibleName) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place.left, place.top, place.width, place.height);
    control->setFont(Platform::FormFont(fontHeight, QFont::Bold));
    control->setText(text);
    control->setAccessibleName(accessibleName);
    // setText leaves the cursor at the end, which would scroll a long text to its tail. Only line
    // edits have a cursor, so the test is made at compile time and the call is not compiled for
    // labels, buttons or boxes.
    if constexpr (std::is_base_of_v<QLineEdit, Control>) control->setCursorPosition(0);
    return control;
}

Platform::Label* MakeLabel(QWidget* parent, const char* name, Place place, const QString& caption,
                           int fontHeight = kLargeFont) {
    auto* label = Make<Platform::Label>(parent, name, place, QString(), fontHeight, QString());
    // The caption goes through SetCaption, the same call CheckBox4Click uses to change Label1
    // later.
    label->SetCaption(caption);
    return label;
}

// The background colour is the box's legend, with the caption in white on it. It has to agree with
// the pen colour DrawGraph uses for the same axis, which is chosen separately there.
Platform::CheckBox* MakeCurveBox(QWidget* parent, const char* name, Place place,
                                 const QString& caption, const QColor& colour, bool checked,
                                 const QString& accessibleName) {
    auto* box = Make<Platform::CheckBox>(parent, name, place, caption, kLargeFont, accessibleName);
    box->SetColor(colour);
    box->SetFontColor(Frame::clWhite);
    box->setChecked(checked);
    return box;
}

}  // namespace

// The form gets its size first because AlignControls reads width() and height(). AlignControls in
// turn uses the panels and the image, so it cannot come before CreateControls.
TFrameForm::TFrameForm(QWidget* parent) : Platform::Form(parent) {
    setObjectName(QStringLiteral("FrameForm"));
    SetCaption(Frame::kTitle);
    setAccessibleName(Frame::kTitle);
    move(kFormLeft, kFormTop);
    resize(Frame::kClientWidth, Frame::kClientHeight);
    CreateControls();
    AlignControls();
    ConnectHandlers();
    // Edit2 is also first in the tab order, so the user can type x at once and draw with Enter.
    Edit2->setFocus();
}

// Nothing is deleted by hand: the panels are children of the form and the other controls children
// of the panels, so Qt destroys them along with it.
TFrameForm::~TFrameForm() = default;

void TFrameForm::CreateControls() {
    using Platform::Button;
    using Platform::Edit;
    using Platform::Panel;

    Panel1 = new Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(QStringLiteral("input panel"));
    QWidget* top = Panel1;

    // The plain noise caption matches CheckBox4, which starts unchecked; CheckBox4Click swaps the
    // caption whenever the box changes.
    Label1 = MakeLabel(top, "Label1", {52, 16, 177, 16}, Frame::kNoiseCaption);
    // The text is a placeholder until a draw succeeds, since Button1Click writes the value only
    // after DrawGraph has returned.
    Edit1 = Make<Edit>(top, "Edit1", {240, 12, 177, 24}, QStringLiteral("Edit1"), kLargeFont,
                       QStringLiteral("value at the point"));
    Button1 = Make<Button>(top, "Button1", {600, 46, 57, 25}, QStringLiteral("描画"), kLargeFont,
                           QStringLiteral("draw"));
    Label2 = MakeLabel(top, "Label2", {16, 48, 84, 16}, QStringLiteral("(x, y, z) = ("));
    Edit2 = Make<Edit>(top, "Edit2", {104, 44, 65, 24}, QStringLiteral("1.53431"), kLargeFont,
                       QStringLiteral("point x"));
    Label3 = MakeLabel(top, "Label3", {176, 52, 10, 16}, QStringLiteral(", "));
    Edit3 = Make<Edit>(top, "Edit3", {192, 44, 65, 24}, QStringLiteral("1.53431"), kLargeFont,
                       QStringLiteral("point y"));
    Label4 = MakeLabel(top, "Label4", {264, 52, 10, 16}, QStringLiteral(", "));
    Edit4 = Make<Edit>(top, "Edit4", {280, 44, 65, 24}, QStringLiteral("1.53431"), kLargeFont,
                       QStringLiteral("point z"));
    Label5 = MakeLabel(top, "Label5", {352, 48, 6, 16}, QStringLiteral(")"));
    Label6 = MakeLabel(top, "Label6", {16, 84, 109, 16}, QStringLiteral("(Left, Top) = ("));
    // The four frame texts give the first picture: x from -0.05 to 5.05, so ticks run from 0 to 5,
    // and Top 1.00 makes each reach 0.02 above and below the axis. One scroll to the right adds
    // the width 5.1, giving 5.05 and 10.15.
    Edit5 = Make<Edit>(top, "Edit5", {128, 80, 65, 24}, QStringLiteral("-0.05"), kLargeFont,
                       QStringLiteral("frame Left"));
    Label7 = MakeLabel(top, "Label7", {200, 88, 10, 16}, QStringLiteral(", "));
    Edit6 = Make<Edit>(top, "Edit6", {216, 80, 65, 24}, QStringLiteral("1.00"), kLargeFont,
                       QStringLiteral("frame Top"));
    Label8 =
        MakeLabel(top, "Label8", {288, 84, 168, 16}, QStringLiteral(")   (Right, Bottom) = ("));
    Edit7 = Make<Edit>(top, "Edit7", {460, 80, 65, 24}, QStringLiteral("5.05"), kLargeFont,
                       QStringLiteral("frame Right"));
    Label9 = MakeLabel(top, "Label9", {532, 88, 10, 16}, QStringLiteral(", "));
    Edit8 = Make<Edit>(top, "Edit8", {548, 80, 65, 24}, QStringLiteral("-0.05"), kLargeFont,
                       QStringLiteral("frame Bottom"));
    Label10 = MakeLabel(top, "Label10", {620, 84, 6, 16}, QStringLiteral(")"));

    Panel2 = new Panel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAccessibleName(QStringLiteral("graph panel"));
    // Panel2 and Image1 get no place here, because AlignControls computes theirs from the window's
    // size.
    Image1 = new Platform::ImageControl(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("graph image"));
    Image1->setAccessibleDescription(
        QStringLiteral("releasing a mouse button over the graph writes its coordinates into the "
                       "window's title"));

    CheckBox1 = MakeCurveBox(top, "CheckBox1", {464, 50, 33, 21}, QStringLiteral("x"), Frame::clRed,
                             true, QStringLiteral("draw the x curve"));
    CheckBox2 = MakeCurveBox(top, "CheckBox2", {504, 50, 33, 21}, QStringLiteral("y"),
                             Frame::clGreen, false, QStringLiteral("draw the y curve"));
    CheckBox3 = MakeCurveBox(top, "CheckBox3", {544, 50, 33, 21}, QStringLiteral("z"),
                             Frame::clBlue, false, QStringLiteral("draw the z curve"));
    Label11 =
        MakeLabel(top, "Label11", {368, 54, 91, 12}, QStringLiteral("表示グラフ == >"), kSmallFont);
    Button2 = Make<Button>(top, "Button2", {536, 12, 57, 25}, QStringLiteral("←"), kLargeFont,
                           QStringLiteral("scroll left"));
    Button3 = Make<Button>(top, "Button3", {600, 12, 57, 25}, QStringLiteral("→"), kLargeFont,
                           QStringLiteral("scroll right"));
    CheckBox4 =
        Make<Platform::CheckBox>(top, "CheckBox4", {432, 4, 73, 17}, QStringLiteral("octaves"),
                                 kSmallFont, QStringLiteral("sum five octaves"));
    CheckBox5 = Make<Platform::CheckBox>(top, "CheckBox5", {432, 28, 97, 17},
                                         QStringLiteral("1985 version"), kSmallFont,
                                         QStringLiteral("use the 1985 noise"));
    Button4 = Make<Button>(top, "Button4", {632, 80, 29, 25}, QStringLiteral("A"), kSmallFont,
                           QStringLiteral("range report"));
    Button4->SetHint(QStringLiteral("現在のノイズの範囲を計算する。"));
    AddHints();

    // A label that names the field after it labels it for screen readers. The
    // commas between two numbers name nothing; those fields have only their
    // accessible names.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label6->setBuddy(Edit5);
    Label8->setBuddy(Edit7);

    // Qt's default order is that of creation, which would put Edit1 first. Here the input fields
    // lead and the result field follows them.
    QWidget* const tabOrder[] = {Edit2,   Edit3,   Edit4,     Edit5,     Edit6,     Edit7,
                                 Edit8,   Edit1,   Button1,   CheckBox1, CheckBox2, CheckBox3,
                                 Button2, Button3, CheckBox4, CheckBox5, Button4};
    // Links neighbours pairwise, so 17 controls take 16 calls. Testing i + 1 keeps the last pair
    // inside the array.
    for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i], tabOrder[i + 1]);
}

// Button4 is left out because CreateControls has already given it its own hint. The table holds
// references to the namespace constants, so no string is copied into it.
void TFrameForm::AddHints() {
    const struct {
        QWidget* control;
        const QString& hint;
    } hints[] = {{Edit2, Frame::kPointXHint},        {Edit3, Frame::kPointYHint},
                 {Edit4, Frame::kPointZHint},        {Edit5, Frame::kLeftHint},
                 {Edit6, Frame::kTopHint},           {Edit7, Frame::kRightHint},
                 {Edit8, Frame::kBottomHint},        {Edit1, Frame::kValueHint},
                 {Button1, Frame::kDrawHint},        {Button2, Frame::kScrollLeftHint},
                 {Button3, Frame::kScrollRightHint}, {CheckBox1, Frame::kXCurveHint},
                 {CheckBox2, Frame::kYCurveHint},    {CheckBox3, Frame::kZCurveHint},
                 {CheckBox4, Frame::kOctavesHint},   {CheckBox5, Frame::kVersionHint},
                 {Image1, Frame::kGraphHint}};
    for (const auto& [control, hint] : hints) control->setToolTip(hint);
}

// Every event of the window and its controls runs its handler, with the
// control that raised it as Sender.
void TFrameForm::ConnectHandlers() {
    // FormShow sets Tag to 1, and FormResize draws only while Tag is nonzero.
    OnShow = [this] { FormShow(this); };
    OnResize = [this] { FormResize(this); };
    Button1->OnClick = [this] { Button1Click(Button1); };
    Button2->OnClick = [this] { Button2Click(Button2); };
    Button3->OnClick = [this] { Button3Click(Button3); };
    Button4->OnClick = [this] { Button4Click(Button4); };
    CheckBox1->OnClick = [this] { CheckBox1Click(CheckBox1); };
    CheckBox2->OnClick = [this] { CheckBox2Click(CheckBox2); };
    CheckBox3->OnClick = [this] { CheckBox3Click(CheckBox3); };
    CheckBox4->OnClick = [this] { CheckBox4Click(CheckBox4); };
    CheckBox5->OnClick = [this] { CheckBox5Click(CheckBox5); };
    // The seven input fields, Edit2 to Edit8, report keys; Edit1 has no key handler because it
    // shows a result. The key arrives by reference, but the handlers only compare it with Enter
    // and leave it unchanged.
    Edit2->OnKeyUp = [this](int& key, Qt::KeyboardModifiers shift) {
        Edit2KeyUp(Edit2, key, shift);
    };
    Edit3->OnKeyUp = [this](int& key, Qt::KeyboardModifiers shift) {
        Edit3KeyUp(Edit3, key, shift);
    };
    Edit4->OnKeyUp = [this](int& key, Qt::KeyboardModifiers shift) {
        Edit4KeyUp(Edit4, key, shift);
    };
    Edit5->OnKeyUp = [this](int& key, Qt::KeyboardModifiers shift) {
        Edit5KeyUp(Edit5, key, shift);
    };
    Edit6->OnKeyUp = [this](int& key, Qt::KeyboardModifiers shift) {
        Edit6KeyUp(Edit6, key, shift);
    };
    Edit7->OnKeyUp = [this](int& key, Qt::KeyboardModifiers shift) {
        Edit7KeyUp(Edit7, key, shift);
    };
    Edit8->OnKeyUp = [this](int& key, Qt::KeyboardModifiers shift) {
        Edit8KeyUp(Edit8, key, shift);
    };
    // The position is in image pixels, which Image1MouseUp converts to graph coordinates. It
    // ignores which button was released, so each of them updates the title.
    Image1->OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        Image1MouseUp(Image1, button, shift, x, y);
    };
}

// Panel2 must be placed before Image1, whose size is taken from it. For a window 700 wide and 500
// high, Panel2 becomes 700 by 383 and the image 698 by 381.
void TFrameForm::AlignControls() {
    Panel1->setGeometry(0, 0, width(), kPanel1Height);
    // In a window lower than the input strip the difference is negative, for example 100 - 117 =
    // -17, and is held at 0.
    Panel2->setGeometry(0, kPanel1Height, width(), std::max(0, height() - kPanel1Height));
    Image1->setGeometry(kBevel, kBevel, std::max(0, Panel2->width() - 2 * kBevel),
                        std::max(0, Panel2->height() - 2 * kBevel));
}

// The aligned controls follow the window before its resize handler runs.
void TFrameForm::resizeEvent(QResizeEvent* event) {
    // DrawGraph clears the area given by Image1's width and height, so a redraw started by the
    // resize needs the new geometry in place.
    AlignControls();
    Platform::Form::resizeEvent(event);
}
