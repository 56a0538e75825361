/*
 * Implements the help viewer behind the HelpViewer port. winHelp turns each request into loading
 * the file and opening its contents or a topic, closing the window, or placing it. The loaded file
 * is parsed into help_, and each page is drawn as escaped HTML in a text browser whose links use
 * the "topic:" and "contents:" schemes. Each page opened is pushed on history_, which Back pops; a
 * failed load clears the history and shows a note instead. The controls are made on first display,
 * and the window is placed beside the asker only when it is not already visible.
 */
#include "HelpWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vt::gui {

namespace {

// The viewer's size, frame included, leaves room on an 800 x 600 screen.
constexpr int kWidth = 330;
constexpr int kHeight = 460;
// The window frame the window system adds around the viewer (caption and borders).
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 32;

// Escapes the text, so characters from the help file show as written and add no markup.
QString html(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

// Blank lines separate paragraphs, and single newlines inside a block become spaces: "a\nb\n\nc"
// gives <p>a b</p><p>c</p>.
QString paragraphs(const std::string& text) {
    QString out;
    for (const QString& block : html(text).split(QStringLiteral("\n\n")))
        out += QStringLiteral("<p>") + QString(block).replace('\n', ' ') + QStringLiteral("</p>");
    return out;
}

}  // namespace

HelpWindow::HelpWindow(FileSystem& fs, QWidget* parent)
    : QWidget(parent, Qt::Window), fs_(fs), asker_([] { return QApplication::activeWindow(); }) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Vantrel Help"));
    // resize sets the inner size, so the frame is taken off: 330 - 8 = 322 by 460 - 32 = 428
    // pixels.
    resize(kWidth - kFrameWidth, kHeight - kFrameHeight);
}

// The viewer's controls are made when it first shows a page: most runs never ask for help.
void HelpWindow::buildControls() {
    if (browser_) return;
    browser_ = new QTextBrowser(this);
    back_ = new QPushButton(QStringLiteral("Back"), this);
    back_->setObjectName(QStringLiteral("Back"));
    auto* contents = new QPushButton(QStringLiteral("Contents"), this);
    contents->setObjectName(QStringLiteral("Contents"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    browser_->setOpenLinks(false);
    // The window handles links itself rather than the browser: a "topic:N" link opens topic N, and
    // any other link opens the contents. Either one pushes a new page on the history.
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("topic"))
            open({false, url.path().toUInt()});
        else
            open({true, 0});
    });
    connect(back_, &QPushButton::clicked, this, &HelpWindow::back);
    connect(contents, &QPushButton::clicked, this, [this] { open({true, 0}); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, this, &HelpWindow::back);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    new QShortcut(QKeySequence::Close, this, this, &QWidget::close);
    // Back starts disabled; showPage enables it once the history holds two pages.
    back_->setEnabled(false);
}

// QRect::right() is left + width - 1, hence the +1s. Example: an asker spanning x 100 to 499 on a
// 0 to 1023 screen, with a 330-wide viewer: the room on the right is 1023 - 499 = 524, which is at
// least 330, so left = 500. The last clamps keep the window on the screen. The top follows the
// asker's top, raised if needed so the bottom still fits.
QRect HelpWindow::placeBeside(const QRect& asker, const QSize& size, const QRect& screen) {
    const int roomRight = screen.right() - asker.right();
    const int roomLeft = asker.left() - screen.left();
    int left;
    if (roomRight >= size.width())
        left = asker.right() + 1;
    else if (roomLeft >= size.width())
        left = asker.left() - size.width();
    else if (roomRight >= roomLeft)
        left = screen.right() + 1 - size.width();
    else
        left = screen.left();
    left = std::max(screen.left(), std::min(left, screen.right() + 1 - size.width()));
    int top = std::max(screen.top(), std::min(asker.top(), screen.bottom() + 1 - size.height()));
    return QRect(QPoint(left, top), size);
}

bool HelpWindow::load(const std::string& file) {
    // The file may carry a secondary window's name after ">"; the file is what comes before.
    const std::string path = file.substr(0, file.find('>'));
    std::string bytes;
    // Existence is checked first, so a missing file gets its own reason rather than a read error.
    if (!fs_.fileExists(path)) {
        showMissing(path, "There is no such file.");
        return false;
    }
    if (const IoResult read = fs_.readFile(path, bytes); !read) {
        showMissing(path, read.reason);
        return false;
    }
    // The new parse replaces the previous file even when it is empty; in that case the note is
    // shown instead of a page.
    help_ = HelpFile::parse(bytes);
    if (help_.empty()) {
        showMissing(path, "It holds no help topics.");
        return false;
    }
    return true;
}

void HelpWindow::open(const Page& page) {
    // The page is pushed before it is shown, so the page on top of the history is always the one
    // on screen.
    history_.push_back(page);
    showPage(page);
}

void HelpWindow::back() {
    // With fewer than two pages there is nothing to go back to. Otherwise the current page is
    // popped and the new last one is shown without being pushed again.
    if (history_.size() < 2) return;
    history_.pop_back();
    showPage(history_.back());
}

void HelpWindow::showPage(const Page& page) {
    buildControls();
    // A contents page and a context with no matching topic both show the contents list.
    const HelpFile::Topic* topic = page.contents ? nullptr : help_.topic(page.context);
    if (!topic) {
        QString text = QStringLiteral("<h2>") + html(help_.contents().title) +
                       QStringLiteral("</h2>") + paragraphs(help_.contents().text) +
                       QStringLiteral("<ul>");
        for (const auto& [context, entry] : help_.topics())
            text += QStringLiteral("<li><a href=\"topic:%1\">").arg(context) + html(entry.title) +
                    QStringLiteral("</a></li>");
        browser_->setHtml(text + QStringLiteral("</ul>"));
        showing_ = QStringLiteral("contents");
    } else {
        browser_->setHtml(QStringLiteral("<h2>") + html(topic->title) + QStringLiteral("</h2>") +
                          paragraphs(topic->text) +
                          QStringLiteral("<p><a href=\"contents:\">Contents</a></p>"));
        showing_ = QStringLiteral("topic %1").arg(page.context);
    }
    back_->setEnabled(history_.size() > 1);
    reveal();
}

void HelpWindow::showMissing(const std::string& path, const std::string& reason) {
    buildControls();
    // The history is cleared so that Back cannot return to pages of a file that did not load.
    history_.clear();
    browser_->setHtml(QStringLiteral("<h2>No help file</h2><p>The help file<br><b>") + html(path) +
                      QStringLiteral("</b><br>could not be opened.</p><p>") + html(reason) +
                      QStringLiteral("</p>"));
    showing_ = QStringLiteral("no file");
    back_->setEnabled(false);
    reveal();
}

void HelpWindow::reveal() {
    // Placement happens only on the first show after a close, so a viewer the user has moved stays
    // where it is on later requests.
    if (!isVisible()) {
        QWidget* asker = asker_ ? asker_() : nullptr;
        // The viewer may itself be the active window; it is never placed beside itself.
        if (asker == this) asker = nullptr;
        const QScreen* screen = asker ? asker->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            const QRect beside =
                asker ? placeBeside(asker->frameGeometry(), QSize(kWidth, kHeight), area)
                      : QRect(area.topLeft(), QSize(kWidth, kHeight));
            move(beside.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    // Closing forgets the history and showing_, so showing() reads "" and the next request starts
    // a fresh history.
    history_.clear();
    showing_.clear();
    event->accept();
}

void HelpWindow::winHelp(const HelpRequest& request) {
    switch (request.command) {
        case kHelpQuit:
            close();
            return;
        case kHelpContents:
        case kHelpPartialKey:
            // A partial-key request opens the contents, as a contents request does.
            if (load(request.file)) open({true, 0});
            return;
        case kHelpContext:
        case kHelpContextPopup:
            if (load(request.file)) open({false, request.number});
            return;
        case kHelpSetWinPos:
            // The payload is read as little-endian 32-bit fields; fields 1 to 4 become x, y, width
            // and height, so at least 20 bytes are needed. Field 0 is not used, and shorter
            // payloads are ignored.
            if (request.bytes.size() >= 20) {
                auto field = [&request](int i) {
                    const auto* b = reinterpret_cast<const unsigned char*>(request.bytes.data());
                    return static_cast<int>(b[4 * i] | b[4 * i + 1] << 8 | b[4 * i + 2] << 16 |
                                            b[4 * i + 3] << 24);
                };
                setGeometry(field(1), field(2), field(3), field(4));
            }
            return;
        default:
            return;  // macros have no meaning here
    }
}

}  // namespace vt::gui
