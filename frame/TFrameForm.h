#pragma once

// The program's only window: a panel of fields, buttons and check boxes
// across the top, and below it the image that carries the graph of the noise
// through the typed point. Its members are grouped by the file that
// implements them: FormDefinition.cpp (the controls and their wiring),
// Commands.cpp (the handlers), PlotFrame.cpp (the frame and drawing at world
// points) and GraphDrawing.cpp (the graph).

#include <QColor>
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "Button.h"
#include "Canvas.h"
#include "CheckBox.h"
#include "DrawnView.h"
#include "Edit.h"
#include "Extended.h"
#include "Form.h"
#include "ImageControl.h"
#include "Label.h"
#include "Panel.h"
#include "TPoint.h"
#include "TWorldPoint.h"

class TFrameForm : public Platform::Form {
    Q_OBJECT

  public:
    explicit TFrameForm(QWidget* parent = nullptr);
    ~TFrameForm() override;

    // FormDefinition.cpp: the controls, owned by the window through Qt's
    // parent chain.
    Platform::Panel* Panel1;
    Platform::Label* Label1;
    Platform::Edit* Edit1;
    Platform::Button* Button1;
    Platform::Label* Label2;
    Platform::Edit* Edit2;
    Platform::Label* Label3;
    Platform::Edit* Edit3;
    Platform::Label* Label4;
    Platform::Edit* Edit4;
    Platform::Label* Label5;
    Platform::Label* Label6;
    Platform::Edit* Edit5;
    Platform::Label* Label7;
    Platform::Edit* Edit6;
    Platform::Label* Label8;
    Platform::Edit* Edit7;
    Platform::Label* Label9;
    Platform::Edit* Edit8;
    Platform::Label* Label10;
    Platform::Panel* Panel2;
    Platform::ImageControl* Image1;
    Platform::CheckBox* CheckBox1;
    Platform::CheckBox* CheckBox2;
    Platform::CheckBox* CheckBox3;
    Platform::Label* Label11;
    Platform::Button* Button2;
    Platform::Button* Button3;
    Platform::CheckBox* CheckBox4;
    Platform::CheckBox* CheckBox5;
    Platform::Button* Button4;

    // Commands.cpp: the event handlers. Sender is the object that raised the
    // event; no handler reads it.
    void Button1Click(QObject* Sender);
    void Edit2KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Edit3KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Edit4KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormResize(QObject* Sender);
    void FormShow(QObject* Sender);
    void Edit5KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Edit6KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Edit7KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Edit8KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void CheckBox1Click(QObject* Sender);
    void CheckBox2Click(QObject* Sender);
    void CheckBox3Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Image1MouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                       int Y);
    void CheckBox5Click(QObject* Sender);
    void CheckBox4Click(QObject* Sender);
    void Button4Click(QObject* Sender);

    // PlotFrame.cpp: the world rectangle of the range fields fitted onto the
    // image at its size of the last set-up (all zero until the first set-up),
    // and drawing at world points.
    std::int32_t FPixelWidth = 0;
    std::int32_t FPixelHeight = 0;
    double FWorldWidth = 0.0;
    double FWorldHeight = 0.0;
    TPoint FPixelOrigin;
    TPoint FPixelCorner;
    double FLeft = 0.0;
    double FTop = 0.0;
    double FRight = 0.0;
    double FBottom = 0.0;
    TWorldPoint FWorldTopLeft;
    TWorldPoint FWorldBottomRight;
    std::int32_t FStepPixels = 0;
    double FStep = 0.0;

    TWorldPoint WorldPoint(double X, double Y) const;
    TPoint WorldToPixel(TWorldPoint P) const;
    TWorldPoint PixelToWorld(TPoint P) const;
    void WorldMoveTo(double X, double Y);
    void WorldLineTo(double X, double Y);
    void WorldTextOut(const std::string& S, double X, double Y);
    void SetupFrame(std::int32_t PenWidth, const QColor& PenColor, const QColor& BrushColor);

    // GraphDrawing.cpp: paints the whole graph on the image's bitmap; needs a
    // set-up first.
    void DrawGraph();

    // Commands.cpp: told, on the main thread, after every draw command that
    // completed.
    std::function<void(const Frame::DrawnView&)> OnDrawn;
    // Told when a draw command has cleared the graph to draw it anew; until
    // OnDrawn follows, the graph shows no completed draw.
    std::function<void()> OnGraphCleared;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // FormDefinition.cpp
    void CreateControls();
    void ConnectHandlers();
    // English hints on the controls the form leaves without one.
    void AddHints();
    // Panel1 across the top at its fixed height, Panel2 and Image1 below it
    // over the rest of the client area.
    void AlignControls();

    // Commands.cpp
    // The draw command for the key code of a released key: Enter draws.
    void DrawOnEnter(QObject* Sender, int Key);
    // Shifts the visible X range by its own width, left (-1) or right (+1).
    void Scroll(QObject* Sender, int direction);

    // PlotFrame.cpp
    Platform::Canvas& ImageCanvas();
    Platform::Canvas& ReplaceBitmap(int width, int height);
    Platform::Extended UnroundedColumn(double x) const;
    Platform::Extended UnroundedRow(double y) const;
    // The pixel column of world X as WorldToPixel gives it.
    std::int32_t PixelColumn(double x) const;
    // Whether the rounded column of world X has a signed 64-bit value.
    bool ColumnFitsInt64(double x) const;
    // Nothing has been drawn on the bitmap since it was made (white).
    bool bitmapUntouched_ = false;

    // GraphDrawing.cpp
    void DrawCurve(const std::function<double(double)>& sample);
    void DrawTicks(std::int64_t first, std::int64_t last, double halfTick);
    void DrawTick(std::int64_t n, double halfTick);
    void DrawTickLabel(std::int64_t n);
    static double TickLabelX(std::int64_t n);
};

// The one window of the program.
extern TFrameForm* FrameForm;
