#pragma once

#include <QWidget>

#include "model/HelpFile.h"
#include "platform/FileSystem.h"
#include "platform/HelpViewer.h"

class QTextBrowser;

namespace vt::gui {

// The help viewer: a small window that shows the contents or one topic of the help
// file, read through the file port. A help file that is missing or unreadable shows
// nothing.
class HelpWindow : public QWidget, public HelpViewer {
    Q_OBJECT
public:
    explicit HelpWindow(FileSystem& fs, QWidget* parent = nullptr);

    void winHelp(const HelpRequest& request) override;

    // What the window shows now: "contents", "topic N", or "" when it is closed.
    QString showing() const { return showing_; }

private:
    bool load(const std::string& file);
    void showContents();
    void showTopic(std::uint32_t context);

    FileSystem& fs_;
    QTextBrowser* browser_;
    HelpFile help_;
    QString showing_;
};

}  // namespace vt::gui
