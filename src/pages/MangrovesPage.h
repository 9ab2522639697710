#pragma once

#include "PageBuilder.h"

/// The mangroves page (rows: InitialFieldsRows): a scratch table of
/// vegetation coefficients that no dictionary holds, so nothing is marked.
class MangrovesPage : public PageBuilder
{
public:
    /// An empty tree.
    QTreeWidget *build() const;
    /// Appends "Example " + (row count + 1) with every coefficient 0.
    void addExample(QTreeWidget *tree) const;
};
