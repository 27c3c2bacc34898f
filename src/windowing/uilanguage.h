#pragma once

namespace parvix {

// Qt's own standard buttons and dialogs speak Chinese, whatever the user's locale.
void installChineseTranslations();

} // namespace parvix
