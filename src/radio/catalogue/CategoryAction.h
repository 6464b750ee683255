// The table from cell categories to their actions. Each part of the catalogue
// (channel fields, settings, ...) keeps a table of its own categories, and
// RegisterCatalogueActions (CatalogueActions.h) registers them all once.
#pragma once

#include <span>

struct CatalogueContext;

// Runs one request for one category: fills the result text and marks, reads
// and writes the image, sets the change bits. Returns the dispatcher's
// answer: 0 nothing, 1 clear the multi-selection (or a list was opened), 2
// open the in-place editor.
using CategoryAction = int (*)(CatalogueContext& context);

struct CategoryActionEntry {
    int category;
    CategoryAction action;
};

// Adds the entries to the table. A category outside 0-162 or one that
// already has an action is a fault of the program's tables and ends the
// program.
void RegisterCategoryActions(std::span<const CategoryActionEntry> entries);

// The action of a category, or nullptr when it has none.
CategoryAction FindCategoryAction(int category);
