// Keeps controls laid out at fixed positions in place as their panel grows or shrinks: each
// control takes its own shares of the panel's extra width and height, as anchored controls do.
#pragma once

#include <utility>

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

class StretchLayout : public QObject {
  public:
    // The shares of the panel's extra width and height (negative when it is smaller than
    // designed) that move the control's left and top edges and add to its width and height:
    // {0, 0, 1, 1} fills what is gained, {1, 0, 0, 0} keeps the control at the right edge.
    struct Share {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };

    // panel: whose children are kept in place; designed: the size they were laid out for.
    StretchLayout(QWidget* panel, QSize designed);

    // Lays the child out by its share from the panel's next resize on; its present geometry is
    // where it sits at the designed size. A child with no share of the width (or the height)
    // keeps the width (or height) it has.
    void add(QWidget* child, Share share);

    // When the panel is shorter than designed, the height it lacks is given up in steps taken in
    // the order they are added, each up to its pixels before the next gives any. A step's shares
    // (their top and height; left and width are not used) say how the controls give it: a
    // control with none keeps its height and place. Without steps a shorter panel uses the
    // shares of add, as a taller one does.
    void addShrinkStep(int pixels, const QList<std::pair<QWidget*, Share>>& shares);
    // The least height the steps leave the panel; below it the controls would be cut.
    int minimumHeight() const;

    // Where a control designed at designedRect sits in a panel extra larger than designed.
    static QRect placed(const QRect& designedRect, Share share, QSize extra);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void apply();

    struct Placement {
        QWidget* child;
        QRect designed;
        Share share;
    };
    struct ShrinkStep {
        int pixels;
        QList<std::pair<QWidget*, Share>> shares;
    };
    // Where the child placed at rect goes when the steps give up lacking pixels of height.
    QRect shrunk(const QWidget* child, QRect rect, int lacking) const;
    // A step takes height from the child.
    bool givesHeight(const QWidget* child) const;

    QWidget* panel_;
    QSize designed_;
    QList<Placement> placements_;
    QList<ShrinkStep> steps_;
};
