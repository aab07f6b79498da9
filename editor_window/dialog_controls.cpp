#include "editor_window/dialog_controls.h"

#include "editor_window/main_form.h"
#include "editor_window/message_box.h"
#include "platform/qt/up_down.h"
#include "scenario/symbol_sets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace cwr {

namespace {

template <typename Control>
Control* Placed(Control* control, const char* name, QRect geometry) {
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// A picture that reports a mouse click.
class ClickablePicture : public QLabel {
public:
    ClickablePicture(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), m_onClick(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (m_onClick && rect().contains(event->position().toPoint())) {
            m_onClick();
        }
    }

private:
    std::function<void()> m_onClick;
};

}  // namespace

QLabel* DialogLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = Placed(new QLabel(parent), name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QPushButton* DialogButton(QWidget* parent, const char* name, const QString& caption,
                          QRect geometry) {
    return Placed(new QPushButton(caption, parent), name, geometry);
}

QGroupBox* DialogGroup(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return Placed(new QGroupBox(caption, parent), name, geometry);
}

QRadioButton* DialogRadio(QWidget* parent, const char* name, const QString& caption,
                          QRect geometry) {
    return Placed(new QRadioButton(caption, parent), name, geometry);
}

QCheckBox* DialogCheck(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return Placed(new QCheckBox(caption, parent), name, geometry);
}

QComboBox* DialogCombo(QWidget* parent, const char* name, QRect geometry) {
    return Placed(new QComboBox(parent), name, geometry);
}

platform::UpDown* DialogUpDown(QWidget* parent, const char* name, QRect geometry, int min, int max,
                               int increment) {
    auto* upDown = Placed(new platform::UpDown(parent, Qt::Horizontal), name, geometry);
    upDown->setRange(min, max);
    upDown->setIncrement(increment);
    return upDown;
}

QLabel* DialogPicture(QWidget* parent, const char* name, QRect geometry,
                      std::function<void()> onClick) {
    auto* picture = Placed(new ClickablePicture(parent, std::move(onClick)), name, geometry);
    picture->setScaledContents(true);
    return picture;
}

void ShowPicture(QLabel* picture, const platform::Raster& raster) {
    if (raster.empty()) {
        picture->clear();
        return;
    }
    QImage image(reinterpret_cast<const uchar*>(raster.data()), raster.width(), raster.height(),
                 raster.width() * 4, QImage::Format_RGBX8888);
    picture->setPixmap(QPixmap::fromImage(image.copy()));
}

platform::Raster StretchedSheetCell(const platform::Raster& sheet, int left, int top, int right,
                                    int bottom, int width, int height) {
    platform::Raster picture(width, height, 0);
    if (right >= left && bottom >= top) {
        platform::StretchCopy(picture, {0, 0, width, height}, sheet,
                              {left, top, right - left + 1, bottom - top + 1});
    }
    return picture;
}

std::vector<int> TerrainSymbolsOfCategory(const char* category) {
    std::vector<int> symbols;
    for (int symbol : terrainSymbolSet.symbolOrderList) {
        const std::string& name =
            terrainSymbolSet.symbols.at(static_cast<std::size_t>(symbol)).name;
        if (name.rfind(category, 0) == 0) {
            symbols.push_back(symbol);
        }
    }
    return symbols;
}

platform::Raster TerrainSymbolOnBrown(int symbol, int width, int height) {
    platform::Raster picture(width, height, platform::MakeColour(152, 107, 46));
    if (symbol >= 0 && symbol < static_cast<int>(terrainSymbolSet.symbols.size())) {
        const auto& cell = terrainSymbolSet.symbols[static_cast<std::size_t>(symbol)].cells[2];
        platform::MaskedCopy(picture, 0, 0, terrainSymbolSet.sheets[2], terrainSymbolSet.masks[2],
                             {cell.left, cell.top, cell.width(), cell.height()});
    }
    return picture;
}

QString UnitStrengthText(int strength) {
    return strength == 20   ? "Full"
           : strength == 15 ? "Reduced"
           : strength == 10 ? "Partial"
                            : "Low";
}

void RedrawEditorMap(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* main = qobject_cast<TMainForm*>(w)) {
            main->RedrawMap();
            return;
        }
    }
}

int DialogMessageBox(QWidget* owner, const char* caption, const char* message, int kind) {
    return ShowMessageBox(owner, caption, message, kind);
}

}  // namespace cwr
