/*
 * Measures program start-up across two processes. In the child, FirstPaint watches for a paint
 * event, prints one line and quits; in the parent, MsToFirstPaint starts that child and stops its
 * clock when the line arrives. TimeStartsInTurn alternates two such measurements and keeps them in
 * pairs.
 */
#include "FirstPaint.h"

#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>

bool FirstPaint::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // The filter sees the event before the widget has painted. Queuing the report puts it
        // after that painting, and painted_ keeps later paint events from queuing another.
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                const QString rest = said_ ? QStringLiteral(" ") + said_() : QString();
                std::fputs(("painted" + rest + "\n").toLocal8Bit().constData(), stdout);
                // Output to a pipe is buffered, so without the flush the parent would be timing
                // the child's exit.
                std::fflush(stdout);
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    }
    // False lets the event go on to the widget, which still has to paint.
    return false;
}

double MsToFirstPaint(const QString& program, const QStringList& arguments, const QString& folder,
                      QByteArray* said) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    const bool ready = process.waitForReadyRead(30000);
    const QByteArray line = process.readLine();
    // Read before waiting for the child to end, so its shutdown is not counted.
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const bool painted = ready && line.startsWith("painted");
    const bool ended = process.waitForFinished(30000) && process.exitCode() == 0;
    if (said)
        *said = line.mid(8).trimmed();
    return painted && ended ? ms : -1;
}

std::optional<StartsInTurn> TimeStartsInTurn(int runs, const std::function<double()>& first,
                                             const std::function<double()>& second) {
    StartsInTurn times;
    for (int run = 0; run < runs; ++run) {
        const double firstMs = first();
        const double secondMs = second();
        // Both starts are checked before either is stored, so the two lists stay the same length.
        if (firstMs < 0 || secondMs < 0) {
            std::fprintf(stderr, "a child did not start and end (is a display there?)\n");
            return std::nullopt;
        }
        times.first << firstMs;
        times.second << secondMs;
    }
    return times;
}
