#pragma once

namespace parvix {

class FormWindow;

enum class LayoutProperty { Top, Width, Height };

// One assignment of the layout: target.property = source.sourceProperty + offset, where a
// null source is MainWindow itself (its whole width or height).
struct LayoutStep {
    const char *target;
    LayoutProperty property;
    const char *source;
    LayoutProperty sourceProperty;
    int offset;
};
extern const LayoutStep layoutOffsets[10];

// Sizes the controls of the pages "编译器" and "资料" from MainWindow's size.
void onMainWindowResized(FormWindow &mainWindow);

} // namespace parvix
