#include "HelpWindow.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vt::gui {

namespace {
QString html(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

QString paragraphs(const std::string& text) {
    QString out;
    for (const QString& block : html(text).split(QStringLiteral("\n\n")))
        out += QStringLiteral("<p>") + QString(block).replace('\n', ' ') + QStringLiteral("</p>");
    return out;
}
}  // namespace

HelpWindow::HelpWindow(FileSystem& fs, QWidget* parent)
    : QWidget(parent, Qt::Window), fs_(fs), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Vantrel Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("topic"))
            showTopic(url.path().toUInt());
        else
            showContents();
    });
    resize(512, 400);
}

bool HelpWindow::load(const std::string& file) {
    // The file may carry a secondary window's name after ">"; the file is what comes before.
    const std::string path = file.substr(0, file.find('>'));
    std::string bytes;
    if (!fs_.fileExists(path) || !fs_.readFile(path, bytes)) return false;
    help_ = HelpFile::parse(bytes);
    return !help_.empty();
}

void HelpWindow::showContents() {
    QString page = QStringLiteral("<h2>") + html(help_.contents().title) + QStringLiteral("</h2>") +
                   paragraphs(help_.contents().text) + QStringLiteral("<ul>");
    for (const auto& [context, topic] : help_.topics())
        page += QStringLiteral("<li><a href=\"topic:%1\">").arg(context) + html(topic.title) +
                QStringLiteral("</a></li>");
    page += QStringLiteral("</ul>");
    browser_->setHtml(page);
    showing_ = QStringLiteral("contents");
    show();
    raise();
}

void HelpWindow::showTopic(std::uint32_t context) {
    const HelpFile::Topic* topic = help_.topic(context);
    if (!topic) {
        showContents();
        return;
    }
    browser_->setHtml(QStringLiteral("<h2>") + html(topic->title) + QStringLiteral("</h2>") +
                      paragraphs(topic->text) +
                      QStringLiteral("<p><a href=\"contents:\">Contents</a></p>"));
    showing_ = QStringLiteral("topic %1").arg(context);
    show();
    raise();
}

void HelpWindow::winHelp(const HelpRequest& request) {
    switch (request.command) {
        case kHelpQuit:
            hide();
            showing_.clear();
            return;
        case kHelpContents:
        case kHelpPartialKey:
            if (load(request.file)) showContents();
            return;
        case kHelpContext:
        case kHelpContextPopup:
            if (load(request.file)) showTopic(request.number);
            return;
        case kHelpSetWinPos:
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
