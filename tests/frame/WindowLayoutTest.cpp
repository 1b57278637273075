// The window as it opens: controls, places, fonts, colours, tab order, focus,
// and how the panels follow a resize. The designed texts, sizes and colours are
// written out here as the design gives them, not taken from WindowDesign.h:
// this is where a wrong value there is caught.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "FrameTesting.h"
#include "NoiseUnit.h"
#include "NumberText.h"
#include "PixelProbe.h"

using FrameTesting::OpenWindow;

namespace {

struct ControlFacts {
    const char* name;
    QRect place;  // for labels only the corner counts: they size themselves
    const char* text;
    int fontPixels;
};

// The input panel's controls as designed, in tab order and then the labels.
const ControlFacts kControls[] = {
    {"Edit2", {104, 44, 65, 24}, "1.53431", 16},
    {"Edit3", {192, 44, 65, 24}, "1.53431", 16},
    {"Edit4", {280, 44, 65, 24}, "1.53431", 16},
    {"Edit5", {128, 80, 65, 24}, "-0.05", 16},
    {"Edit6", {216, 80, 65, 24}, "1.00", 16},
    {"Edit7", {460, 80, 65, 24}, "5.05", 16},
    {"Edit8", {548, 80, 65, 24}, "-0.05", 16},
    {"Edit1", {240, 12, 177, 24}, nullptr, 16},
    {"Button1", {600, 46, 57, 25}, "描画", 16},
    {"CheckBox1", {464, 50, 33, 21}, "x", 16},
    {"CheckBox2", {504, 50, 33, 21}, "y", 16},
    {"CheckBox3", {544, 50, 33, 21}, "z", 16},
    {"Button2", {536, 12, 57, 25}, "←", 16},
    {"Button3", {600, 12, 57, 25}, "→", 16},
    {"CheckBox4", {432, 4, 73, 17}, "octaves", 12},
    {"CheckBox5", {432, 28, 97, 17}, "1985 version", 12},
    {"Button4", {632, 80, 29, 25}, "A", 12},
    {"Label1", {52, 16, 0, 0}, "           noise(x, y, z) =", 16},
    {"Label2", {16, 48, 0, 0}, "(x, y, z) = (", 16},
    {"Label3", {176, 52, 0, 0}, ", ", 16},
    {"Label4", {264, 52, 0, 0}, ", ", 16},
    {"Label5", {352, 48, 0, 0}, ")", 16},
    {"Label11", {368, 54, 0, 0}, "表示グラフ == >", 12},
    {"Label6", {16, 84, 0, 0}, "(Left, Top) = (", 16},
    {"Label7", {200, 88, 0, 0}, ", ", 16},
    {"Label8", {288, 84, 0, 0}, ")   (Right, Bottom) = (", 16},
    {"Label9", {532, 88, 0, 0}, ", ", 16},
    {"Label10", {620, 84, 0, 0}, ")", 16},
};

QString TextOf(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return qobject_cast<const QLabel*>(control)->text();
}

TEST(WindowLayout, ControlsStandWhereDesignedWithTheirTextsAndBoldFonts) {
    const auto form = OpenWindow();
    for (const ControlFacts& facts : kControls) {
        SCOPED_TRACE(facts.name);
        const auto* control = form->Panel1->findChild<QWidget*>(QString::fromLatin1(facts.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->pos(), facts.place.topLeft());
        if (facts.place.width() > 0) {
            EXPECT_EQ(control->size(), facts.place.size());
        }
        if (facts.text) {
            EXPECT_EQ(TextOf(control), QString::fromUtf8(facts.text));
        }
        EXPECT_EQ(control->font().pixelSize(), facts.fontPixels);
        EXPECT_TRUE(control->font().bold());
        if (!qobject_cast<const QLabel*>(control)) {
            EXPECT_FALSE(control->accessibleName().isEmpty());
        }
    }
}

TEST(WindowLayout, OpensAtItsPlaceWithTheGraphDrawnAndTheCursorInTheXField) {
    const auto form = OpenWindow();
    EXPECT_EQ(form->pos(), QPoint(197, 114));
    EXPECT_EQ(QSize(form->ClientWidth(), form->ClientHeight()), QSize(672, 512));
    EXPECT_EQ(form->Caption(), QStringLiteral("Perlin Noise"));
    EXPECT_EQ(form->Tag, 1);
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 0, 672, 117));
    EXPECT_EQ(form->Panel2->geometry(), QRect(0, 117, 672, 395));
    EXPECT_EQ(form->Image1->geometry(), QRect(1, 1, 670, 393));
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);

    const QImage picture = FrameTesting::Picture(*form);
    EXPECT_EQ(picture.size(), QSize(670, 393));
    EXPECT_GT(PixelProbe::CountOf(picture, QColor(255, 0, 0)), 0);
    EXPECT_EQ(PixelProbe::CountOf(picture, QColor(0, 128, 0)), 0);
    EXPECT_EQ(PixelProbe::CountOf(picture, QColor(0, 0, 255)), 0);
    EXPECT_EQ(form->Edit1->text().toStdString(),
              Platform::FormatFixed(NoiseUnit::noise(1.53431, 1.53431, 1.53431), 17));
}

// What a screen reader announces for a control.
QString AnnouncedName(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The texts of the labels that a screen reader reads out for a control.
QStringList LabelTexts(QWidget* control) {
    QStringList texts;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
        texts.append(label->text(QAccessible::Name));
    return texts;
}

TEST(WindowLayout, TabVisitsEveryControlInDesignedOrderEachNamedForWhatItIs) {
    const auto form = OpenWindow();
    const struct {
        const char* control;
        const char* name;
    } expected[] = {{"Edit3", "point y"},
                    {"Edit4", "point z"},
                    {"Edit5", "frame Left"},
                    {"Edit6", "frame Top"},
                    {"Edit7", "frame Right"},
                    {"Edit8", "frame Bottom"},
                    {"Edit1", "value at the point"},
                    {"Button1", "draw"},
                    {"CheckBox1", "draw the x curve"},
                    {"CheckBox2", "draw the y curve"},
                    {"CheckBox3", "draw the z curve"},
                    {"Button2", "scroll left"},
                    {"Button3", "scroll right"},
                    {"CheckBox4", "sum five octaves"},
                    {"CheckBox5", "use the 1985 noise"},
                    {"Button4", "range report"},
                    {"Edit2", "point x"}};
    ASSERT_EQ(QApplication::focusWidget(), form->Edit2);
    for (const auto& stop : expected) {
        SCOPED_TRACE(stop.control);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), QString::fromLatin1(stop.control));
        EXPECT_EQ(focused->accessibleName(), QString::fromUtf8(stop.name));
        EXPECT_EQ(AnnouncedName(focused), QString::fromUtf8(stop.name));
    }
    EXPECT_EQ(AnnouncedName(form->Image1), QStringLiteral("graph image"));
}

// A field is labelled by the text before it where that text names it; the
// commas between the numbers name nothing.
TEST(WindowLayout, FieldsAreLabelledByTheTextThatNamesThem) {
    const auto form = OpenWindow();
    const struct {
        Platform::Edit* field;
        QStringList labels;
    } fields[] = {{form->Edit1, {"           noise(x, y, z) ="}},
                  {form->Edit2, {"(x, y, z) = ("}},
                  {form->Edit3, {}},
                  {form->Edit4, {}},
                  {form->Edit5, {"(Left, Top) = ("}},
                  {form->Edit6, {}},
                  {form->Edit7, {")   (Right, Bottom) = ("}},
                  {form->Edit8, {}}};
    for (const auto& field : fields) {
        SCOPED_TRACE(field.field->objectName().toStdString());
        EXPECT_EQ(LabelTexts(field.field), field.labels);
    }
    // The octave box renames the value's label; the relation follows it.
    FrameTesting::Click(form->CheckBox4);
    EXPECT_EQ(LabelTexts(form->Edit1), QStringList{"opnoise(5, 0.5, x, y, z) ="});
}

// The field as shown with the text cursor at a position; no caret is drawn
// while another control has the focus.
QImage ShownWithCursorAt(Platform::Edit* field, int position) {
    field->setCursorPosition(position);
    return field->grab().toImage();
}

// A text that fits is shown whole wherever the cursor stands; one that does
// not is scrolled to keep a cursor at its end in view.
TEST(WindowLayout, FieldsShowTheirWholeNumbers) {
    const auto form = OpenWindow();
    form->Button1->setFocus();
    const struct {
        Platform::Edit* field;
        const char* text;
    } numbers[] = {{form->Edit1, "0.24771492754151858"},  // a value as the draw writes it
                   {form->Edit2, "1.53431"},
                   {form->Edit2, "1.534315"},  // with a digit to spare
                   {form->Edit5, "-0.05"},
                   {form->Edit7, "10.15"}};
    for (const auto& number : numbers) {
        SCOPED_TRACE(number.text);
        number.field->setText(QString::fromLatin1(number.text));
        EXPECT_EQ(ShownWithCursorAt(number.field, 0),
                  ShownWithCursorAt(number.field, number.field->text().size()));
    }
}

TEST(WindowLayout, CurveBoxesShowTheirCurveColoursInWhite) {
    const auto form = OpenWindow();
    const struct {
        Platform::CheckBox* box;
        QColor colour;
        bool checked;
    } boxes[] = {{form->CheckBox1, QColor(255, 0, 0), true},
                 {form->CheckBox2, QColor(0, 128, 0), false},
                 {form->CheckBox3, QColor(0, 0, 255), false}};
    for (const auto& expected : boxes) {
        SCOPED_TRACE(expected.box->objectName().toStdString());
        EXPECT_EQ(expected.box->palette().color(QPalette::Window), expected.colour);
        EXPECT_EQ(expected.box->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        EXPECT_EQ(expected.box->isChecked(), expected.checked);
        EXPECT_EQ(expected.box->grab().toImage().pixelColor(1, 1), expected.colour);
    }
    EXPECT_EQ(form->Button4->toolTip(), QStringLiteral("現在のノイズの範囲を計算する。"));
}

TEST(WindowLayout, ResizingStretchesThePanelAndRedrawsTheLargerImage) {
    const auto form = OpenWindow();
    form->resize(900, 700);
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 0, 900, 117));
    EXPECT_EQ(form->Edit7->pos(), QPoint(460, 80));
    EXPECT_EQ(form->Image1->geometry(), QRect(1, 1, 898, 581));
    const QImage picture = FrameTesting::Picture(*form);
    EXPECT_EQ(picture.size(), QSize(898, 581));
    EXPECT_EQ(form->FPixelWidth, 898);
    // The horizontal axis, mapped onto the new height: 1.00 * 581 / 1.05.
    EXPECT_EQ(picture.pixelColor(300, 553), QColor(0, 0, 0));
}

TEST(WindowLayout, SizeChangesBeforeTheWindowIsShownDrawNothing) {
    TFrameForm form;
    form.resize(500, 400);
    EXPECT_EQ(form.Tag, 0);
    EXPECT_EQ(form.Image1->CurrentCanvas(), nullptr);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("Edit1"));
}

}  // namespace
