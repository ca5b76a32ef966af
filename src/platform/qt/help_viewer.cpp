/*
 * Turns F1 presses and clicks on bound buttons into calls of one shared handler, and shows help
 * pages in a window. The event filter or the button walks up from its widget to find a context
 * number, and requestHelp passes that number on. Until setHelpHandler has run, there is no filter
 * and requests are dropped.
 */
#include "qt/help_viewer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "qt/qt_dialogs.h"

namespace tarvel::qt {

namespace {

constexpr const char* kHelpContextProperty = "tarvelHelpContext";

std::function<void(int)>& handler() {
    static std::function<void(int)> h;
    return h;
}

// F1 in any window of the application, wherever the focus is; the help viewer
// itself has nothing to ask.
class HelpKey : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A key press also passes through the non-widget window object before it reaches a widget.
        // The type check skips that pass, so one press asks once and the cast to QWidget below
        // holds.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (dynamic_cast<HelpViewer*>(widget->window())) return false;
        requestHelp(helpContextOf(widget));
        return true;
    }
};

void installHelpKey() {
    // The pointer empties when the application object deletes its child filter, so a further call
    // installs nothing while the first filter lives.
    static QPointer<HelpKey> key;
    if (key || !qApp) return;
    key = new HelpKey(qApp);
    qApp->installEventFilter(key);
}

}  // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), notice_(new QLabel(this)), browser_(new QTextBrowser(this)) {
    setObjectName("HelpViewer");
    setWindowTitle(QStringLiteral("Tarvel"));
    notice_->setObjectName("Notice");
    notice_->setWordWrap(true);
    notice_->setMargin(6);
    QFont italic = notice_->font();
    italic.setItalic(true);
    notice_->setFont(italic);
    notice_->hide();
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(notice_);
    layout->addWidget(browser_);
    resize(720, 560);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this](const QUrl&) { setWindowTitle(browser_->documentTitle()); });
}

void HelpViewer::showPage(const std::filesystem::path& page) {
    page_ = page;
    browser_->setSource(QUrl::fromLocalFile(pathToQString(page.string())));
    setWindowTitle(browser_->documentTitle().isEmpty() ? QStringLiteral("Tarvel")
                                                       : browser_->documentTitle());
    // A modal dialog blocks every window shown before it: above one, the viewer
    // must be modal itself to be read and scrolled.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != this) {
        const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
        // Qt ignores a change of modality on a visible window, so the viewer is hidden first and
        // shown again below; when the modality already fits, it stays up.
        if (windowModality() != wanted) {
            hide();
            setWindowModality(wanted);
        }
    }
    show();
    raise();
    activateWindow();
}

void HelpViewer::setNotice(const QString& text) {
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

QString HelpViewer::notice() const { return notice_->isVisible() ? notice_->text() : QString(); }

void setHelpContext(QWidget* widget, int context) {
    if (widget) widget->setProperty(kHelpContextProperty, context);
}

int helpContextOf(const QWidget* widget) {
    // The nearest number wins: a field without one, inside a group set to 12, gives 12. The walk
    // ends at the widget's own window, so a dialog never takes the number of the window that owns
    // it.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QVariant context = w->property(kHelpContextProperty);
        if (context.isValid()) return context.toInt();
    }
    return 0;
}

void bindHelpButton(QAbstractButton* button) {
    if (!button) return;
    // The context is looked up at each click, so a number set after the binding still counts.
    QObject::connect(button, &QAbstractButton::clicked, button, [button] { requestHelp(helpContextOf(button)); });
}

void setHelpHandler(std::function<void(int context)> h) {
    handler() = std::move(h);
    installHelpKey();
}

void requestHelp(int context) {
    if (handler()) handler()(context);
}

}  // namespace tarvel::qt
