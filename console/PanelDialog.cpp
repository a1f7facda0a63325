/*
 * Shows an existing panel as a modal dialog by lending it: the panel moves into a temporary
 * window, gets a button row beneath it and returns to its former parent when the dialog ends. The
 * dialog runs through RunDialog, which uses the installed runner or, without one, QDialog::exec.
 * Ways out other than OK go through reject(), where the caller's hold can refuse them.
 */
#include "console/PanelDialog.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>

namespace {

// The button height of 25 plus 2 pixels above and 2 below.
constexpr int ButtonRowHeight = 29;
constexpr int ButtonWidth = 58;
constexpr int ButtonHeight = 25;

// A function-local static is created on first use, so the runner can be set or read before main
// without depending on initialisation order.
DialogRunner& runner() {
    static DialogRunner current;
    return current;
}

// A dialog whose ways out without OK (Esc, the close box, "取消") may be held back.
class PanelDialogWindow : public QDialog {
  public:
    PanelDialogWindow(QWidget* parent, Qt::WindowFlags flags, const CloseHold& holdClose)
        : QDialog(parent, flags), holdClose_(holdClose) {}

    void reject() override {
        // Returning without the base call keeps the dialog open, so whoever holds it must close it
        // later. QDialog routes its close event through reject(), which is how the close box is
        // covered.
        if (holdClose_ && holdClose_(*this))
            return;
        QDialog::reject();
    }

  private:
    // A reference, not a copy: the hold must outlive this window, as it does during the
    // ShowPanelDialog call it was passed to.
    const CloseHold& holdClose_;
};

// Hands the panel back to its former parent when the dialog ends, however it ends.
class PanelReturn {
  public:
    PanelReturn(QWidget* panel, QWidget* formerParent) : panel_(panel), parent_(formerParent) {}
    ~PanelReturn() {
        panel_->hide();
        panel_->setParent(parent_);
        panel_->move(0, 0);
    }
    // A copy would hand the panel back a second time.
    PanelReturn(const PanelReturn&) = delete;
    PanelReturn& operator=(const PanelReturn&) = delete;

  private:
    QWidget* panel_;
    QWidget* parent_;
};

// Centred over the main window, but never off the screen's top-left corner.
void placeOver(QDialog& dialog, const QWidget* mainWindow) {
    const QRect over = mainWindow->frameGeometry();
    QPoint topLeft = over.center() - QPoint(dialog.width() / 2, dialog.height() / 2);
    const QScreen* screen = mainWindow->screen();
    const QPoint screenCorner = screen ? screen->availableGeometry().topLeft() : QPoint(0, 0);
    topLeft.setX(std::max(topLeft.x(), screenCorner.x()));
    topLeft.setY(std::max(topLeft.y(), screenCorner.y()));
    dialog.move(topLeft);
}

QPushButton* dialogButton(QDialog& dialog, const QString& caption, int left, int top) {
    auto* button = new QPushButton(caption, &dialog);
    button->setGeometry(left, top, ButtonWidth, ButtonHeight);
    return button;
}

} // namespace

bool ShowPanelDialog(QWidget* panel, QWidget* formerParent, const QString& title,
                     const QString& okCaption, bool withCancel, const CloseHold& holdClose) {
    QWidget* mainWindow = formerParent->window();
    PanelDialogWindow dialog(mainWindow,
                             Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint,
                             holdClose);
    // The panels are laid out for the console's font, which they would otherwise lose.
    dialog.setFont(formerParent->font());
    // Must be declared after dialog, so that it is destroyed first: the panel then leaves the
    // dialog before the dialog deletes its children. In the other order the panel would be deleted
    // with them.
    const PanelReturn panelReturn(panel, formerParent);

    const int width = panel->width();
    const int height = panel->height();
    dialog.setFixedSize(width, height + ButtonRowHeight);
    panel->setParent(&dialog);
    panel->move(0, 0);
    panel->show();
    dialog.setWindowTitle(title);

    // Integer division truncates toward zero, as the button positions are reckoned.
    QPushButton* ok =
        dialogButton(dialog, okCaption, withCancel ? width / 2 - 60 : width / 2 - 29, height + 2);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    if (withCancel) {
        // For a panel 201 wide, half is 100: OK starts at 40 and ends at 98, and this button
        // starts at 102.
        QPushButton* cancel = dialogButton(
            dialog, QCoreApplication::translate("PanelDialog", "取消"), width / 2 + 2, height + 2);
        cancel->setObjectName(QStringLiteral("CancelButton"));
        // Otherwise this button would become the default on gaining focus, and Enter would cancel.
        cancel->setAutoDefault(false);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    }
    placeOver(dialog, mainWindow);

    return RunDialog(dialog) == QDialog::Accepted;
}

int RunDialog(QDialog& dialog) {
    // A runner's result stands in for that of exec(), so it has to return QDialog::Accepted for
    // ShowPanelDialog to report OK.
    return runner() ? runner()(dialog) : dialog.exec();
}

void SetDialogRunner(DialogRunner runner) {
    ::runner() = std::move(runner);
}
