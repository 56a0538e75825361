#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "model/HelpFile.h"
#include "platform/FileSystem.h"
#include "platform/HelpViewer.h"

class QPushButton;
class QTextBrowser;

namespace vt::gui {

// The help viewer: a window beside the window that asked, showing the contents of the
// help file with links to its topics, or one topic. Back (the button or Alt+Left) returns
// to the page shown before; Escape closes it. A help file that is missing or unreadable
// opens the viewer with a short note naming the file it looked for. The file is read
// through the file port.
class HelpWindow : public QWidget, public HelpViewer {
    Q_OBJECT
public:
    explicit HelpWindow(FileSystem& fs, QWidget* parent = nullptr);

    void winHelp(const HelpRequest& request) override;

    // The window that asks for help; the viewer opens beside it. By default the active
    // window.
    void setAsker(std::function<QWidget*()> asker) { asker_ = std::move(asker); }

    // What the window shows now: "contents", "topic N", "no file", or "" when closed.
    QString showing() const { return showing_; }
    // Returns to the page shown before this one, if any.
    void back();

    // Where a window of `size` goes beside `asker` on `screen`: right of it when it fits
    // there, else left of it, else against the screen's edge on the roomier side, so it
    // covers as little of the asker as it can. Frames included.
    static QRect placeBeside(const QRect& asker, const QSize& size, const QRect& screen);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A page: the contents (context 0 stands for it here) or a topic.
    struct Page {
        bool contents;
        std::uint32_t context;
    };

    void buildControls();
    bool load(const std::string& file);
    void open(const Page& page);
    void showPage(const Page& page);
    void showMissing(const std::string& path, const std::string& reason);
    void reveal();

    FileSystem& fs_;
    QTextBrowser* browser_ = nullptr;
    QPushButton* back_ = nullptr;
    HelpFile help_;
    std::vector<Page> history_;
    QString showing_;
    std::function<QWidget*()> asker_;
};

}  // namespace vt::gui
