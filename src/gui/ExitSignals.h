#pragma once

#include <QObject>

class QSocketNotifier;

namespace vt::gui {

// Turns SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl+C in the terminal, a
// script stopping the tool) into one `exitRequested` signal delivered by the event loop.
// The handler only writes a byte into a pipe, which is all a signal handler may safely
// do; the event loop reads it and asks for the exit. One object per process.
class ExitSignals : public QObject {
    Q_OBJECT
public:
    explicit ExitSignals(QObject* parent = nullptr);
    ~ExitSignals() override;

    ExitSignals(const ExitSignals&) = delete;
    ExitSignals& operator=(const ExitSignals&) = delete;

signals:
    // Emitted at the first of these signals only: the exit runs once.
    void exitRequested();

private:
    void onPipeReadable();

    QSocketNotifier* notifier_ = nullptr;
    bool requested_ = false;
};

}  // namespace vt::gui
