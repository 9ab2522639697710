#pragma once

#include <Qt>

/// What a page row says of the dictionary entry it shows, kept in the data
/// of its name cell: the page builders set it, the case files' saves and the
/// panels read it.
namespace EntryRows {

/// QStringList: the file relative to the case folder ("system/fvSolution"),
/// then the entry's keys as written ("solvers", "p_rghFinal", "tolerance").
constexpr int EntryRole = Qt::UserRole + 40;
/// QString: why the row cannot be edited; a row without it may be.
constexpr int ReadOnlyRole = Qt::UserRole + 41;
/// QString: what the row's value is when the file does not hold it as
/// written ("not in the file", "copied from $p_rgh").
constexpr int NoteRole = Qt::UserRole + 42;
/// int: the component (0 x, 1 y, 2 z) of the vector entry that the row
/// shows; absent when the row shows the whole entry.
constexpr int ComponentRole = Qt::UserRole + 43;

} // namespace EntryRows
