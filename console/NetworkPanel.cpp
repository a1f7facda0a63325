/*
 * Builds the network setup panel at fixed pixel positions and returns pointers to its controls in
 * a plain struct. Captions are passed as functions, not finished strings, so the text can be
 * fetched anew. The addresses given here are only starting texts, which NetworkDialog::open
 * replaces with the settings.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "console/Panels.h"
#include "console/Widgets.h"

NetworkPanel CreateNetworkPanel(QWidget* parent) {
    NetworkPanel p;
    // Controls keep 8 pixels from the right and bottom edges: 256 + 97 = 353 of 361, and 96 + 25 =
    // 121 of 129.
    p.Panel14 = dialogPanel(parent, "Panel14", 361, 129);
    paintSkyBlue(p.Panel14);
    p.Button18 = button(
        p.Panel14, "Button18", [] { return NetworkPanel::tr("Scan"); }, 8, 8, 97, 25);
    p.Button17 = button(
        p.Panel14, "Button17", [] { return NetworkPanel::tr("Setup IP"); }, 136, 8, 89, 25);
    p.Button19 = button(
        p.Panel14, "Button19", [] { return NetworkPanel::tr("Setup Com"); }, 256, 8, 97, 25);
    p.edBroadcast =
        editBox(p.Panel14, "edBroadcast", QStringLiteral("192.168.3.255"), 16, 40, 89, 21);
    nameAfter(p.edBroadcast,
              label(
                  p.Panel14, [] { return NetworkPanel::tr("（Broadcast）"); }, 10, 72));
    p.btnFindCards = button(
        p.Panel14, "btnFindCards", [] { return NetworkPanel::tr("Find cards…"); }, 8, 96, 97, 25);
    // The button pointer is captured by value because p is a local that is gone once this function
    // returns.
    FollowLanguage(p.btnFindCards,
                   [find = p.btnFindCards] { find->setAccessibleName(find->text()); });
    p.edLEDIP = editBox(p.Panel14, "edLEDIP", QStringLiteral("192.168.3.123"), 136, 40, 89, 21);
    nameAfter(p.edLEDIP, label(
                             p.Panel14, [] { return NetworkPanel::tr("IP"); }, 114, 40));
    p.edLEDMask = editBox(p.Panel14, "edLEDMask", QStringLiteral("255.255.255.0"), 136, 64, 89, 21);
    nameAfter(p.edLEDMask, label(
                               p.Panel14, [] { return NetworkPanel::tr("MASK"); }, 101, 68));
    p.edLEDGW = editBox(p.Panel14, "edLEDGW", QStringLiteral("192.168.3.254"), 136, 93, 89, 21);
    nameAfter(p.edLEDGW, label(
                             p.Panel14, [] { return NetworkPanel::tr("GW"); }, 109, 96));
    // The order matters: the index is what gets stored and sent, so moving an entry changes the
    // meaning of saved settings.
    p.cbLEDBaud =
        pickList(p.Panel14, "cbLEDBaud",
                 {QStringLiteral("9600"), QStringLiteral("115200"), QStringLiteral("57600")}, 2,
                 288, 40, 57, 21);
    nameAfter(p.cbLEDBaud, label(
                               p.Panel14, [] { return NetworkPanel::tr("BAUD"); }, 248, 45));
    // NetworkDialog::open clamps the stored address to this box's range.
    p.seID = spinBox(p.Panel14, "seID", 1, 255, 1, 288, 75, 57, 22);
    nameAfter(p.seID, label(
                          p.Panel14, [] { return NetworkPanel::tr("ADDR"); }, 248, 77));
    return p;
}
