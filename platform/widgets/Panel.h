#pragma once

// A plain container with a raised bevel one pixel wide and no caption.

#include <QFrame>

namespace Platform {

class Panel : public QFrame {
    Q_OBJECT

  public:
    explicit Panel(QWidget* parent = nullptr);
};

}  // namespace Platform
