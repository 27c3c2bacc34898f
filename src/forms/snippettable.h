#pragma once

#include <array>
#include <string_view>

namespace parvix {

// One item of the snippet tree, by its tree item index: its level and text as the tree shows
// them, and the snippet file it loads (below the snippet folder), or nullptr.
struct SnippetRow {
    int index;
    int level;
    const char *itemText;
    const char *file;
};

extern const std::array<SnippetRow, 35> snippetTable;

// The folder below the run folder that holds the snippet files.
inline constexpr std::string_view snippetFolderName = "\\插入代码";

// Every index from this one up has no material yet and shows the notice.
inline constexpr int firstIndexWithoutMaterial = 26;

// The row that loads a file for an index, or nullptr.
const SnippetRow *snippetLoadedBy(int index);

} // namespace parvix
