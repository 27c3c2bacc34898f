#include "mainlayout.h"

#include "formwindow.h"
#include "text.h"

namespace parvix {

using P = LayoutProperty;

// In order: a read-back takes the size the control really took in an earlier step.
const LayoutStep layoutOffsets[10] = {
    {"高级选择夹1", P::Width, nullptr, P::Width, -6},
    {"高级选择夹1", P::Height, nullptr, P::Height, -27},
    {"代码编辑框1", P::Width, nullptr, P::Width, -40},
    {"代码编辑框1", P::Height, nullptr, P::Height, -220},
    {"编辑框2", P::Top, "代码编辑框1", P::Height, 25},
    {"编辑框2", P::Width, nullptr, P::Width, -40},
    {"树型框1", P::Height, nullptr, P::Height, -138},
    {"分隔条1", P::Height, "树型框1", P::Height, 0},
    {"超文本浏览框1", P::Height, "树型框1", P::Height, 0},
    {"超文本浏览框1", P::Width, nullptr, P::Width, -215},
};

namespace {

int read(const QWidget &widget, P property, QSize size)
{
    switch (property) {
    case P::Top: return widget.y();
    case P::Width: return size.width();
    case P::Height: return size.height();
    }
    return 0;
}

// A negative width or height is handed on; the control takes no negative extent.
void write(QWidget &widget, P property, int value)
{
    switch (property) {
    case P::Top: widget.move(widget.x(), value); break;
    case P::Width: widget.resize(std::max(0, value), widget.height()); break;
    case P::Height: widget.resize(widget.width(), std::max(0, value)); break;
    }
}

} // namespace

void onMainWindowResized(FormWindow &mainWindow)
{
    // Only the controls built so far are placed: a tab page built later runs the layout again.
    for (const LayoutStep &step : layoutOffsets) {
        QWidget *target = mainWindow.builtControl(step.target);
        if (!target)
            continue;
        int value = 0;
        if (step.source) {
            const QWidget *source = mainWindow.builtControl(step.source);
            value = source ? read(*source, step.sourceProperty, source->size()) : 0;
        } else {
            value = read(*mainWindow.widget(), step.sourceProperty, mainWindow.wholeSize());
        }
        write(*target, step.property, truncateToInt(double(value) + step.offset));
    }
}

} // namespace parvix
