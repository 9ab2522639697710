#pragma once

class ClassFileText;
class QTreeWidget;

/// What a page shows of the entries its file copies from another block
/// ("p_rghFinal { $p_rgh; relTol 0; }"): a save of the block they copy
/// changes them too, and the open page shows it.
namespace CopiedValues {

/// The rows of \a tree tied to entries of \a file (PageBuilder::showsEntry)
/// whose values are copied from another block show the value the file gives
/// them now. Shown, not edited: no row is marked, no widget signals it.
void show(QTreeWidget *tree, const ClassFileText &file);

} // namespace CopiedValues
