// How a target list shows whether the next command uses it: the list the active link does not
// use is dimmed and says why along its bottom; its entries and marks stay as they are.
#pragma once

#include <QString>

class QListWidget;

// Shows list as in use, or as not in use with notice as the line along its bottom (its object
// name is "notInUse"). The list can still be scrolled, read and edited either way.
void ShowListInUse(QListWidget* list, bool inUse, const QString& notice);
