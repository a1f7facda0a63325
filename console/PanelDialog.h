#pragma once

#include <functional>

#include <QString>

class QDialog;
class QWidget;

// Shows a hidden panel of the main window in a modal dialog built for it: a fixed frame with a
// close box only, a client area of the panel's width by its height + 29, the panel at 0, 0, the
// OK button (the default button, Enter presses it) below the panel, and with withCancel a
// "取消" button beside it. The dialog is centred over the main window, never left of or above
// the screen's top-left corner. Returns true only when the dialog closed through OK; the close
// box, Esc and "取消" return false. On every way out, an exception included, the panel goes back
// to formerParent, hidden, at 0, 0.
// holdClose, when set, is asked whenever the dialog is to close without OK; when it answers true
// the dialog stays open for now, and whoever holds it closes it later with QDialog::reject.
using CloseHold = std::function<bool(QDialog& dialog)>;
bool ShowPanelDialog(QWidget* panel, QWidget* formerParent, const QString& title,
                     const QString& okCaption, bool withCancel, const CloseHold& holdClose = {});

// Runs a dialog modally and returns its result code. By default QDialog::exec; tests put their
// own in place to answer the dialogs without a person. An empty runner restores the default.
using DialogRunner = std::function<int(QDialog& dialog)>;
void SetDialogRunner(DialogRunner runner);

// Runs the dialog modally through the runner in place, and returns its result code.
int RunDialog(QDialog& dialog);
