#include "htmlview.h"

#include "lineroom.h"

#include "lessonpicture.h"
#include "pagecharset.h"
#include "pageshape.h"
#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

namespace parvix {

namespace {

QString explanationPage(const QString &nativePath, const QString &reason)
{
    return QString::fromUtf8(u8"<html><body><h2>无法显示这一页</h2>"
                             u8"<p>%1</p><p><b>%2</b></p>"
                             u8"<p>请检查教程文件夹是否完整。</p></body></html>")
        .arg(reason.toHtmlEscaped(), nativePath.toHtmlEscaped());
}

QString outsideReason()
{
    return QString::fromUtf8(u8"这个链接指向教程文件夹以外的文件，只有教程文件夹里的页面才能打开。");
}

QString shapeReason(const PageShape &shape)
{
    if (shape.fault == PageShapeFault::TooDeep)
        return QString::fromUtf8(u8"这一页的标签嵌套太深（超过 %1 层），显示它会让程序失去响应。")
            .arg(kMaxPageNesting);
    return QString::fromUtf8(u8"这一页的内容太复杂（表格套表格太多层），显示它会让程序失去响应。");
}

// Sources and text files that a lesson links to are shown as text, not as HTML.
bool isPlainTextFile(const QString &nativePath)
{
    static const QStringList suffixes = {QStringLiteral("c"), QStringLiteral("cpp"), QStringLiteral("h"),
                                         QStringLiteral("txt")};
    return suffixes.contains(QFileInfo(nativePath).suffix(), Qt::CaseInsensitive);
}

// The real path of a name, with its links and ".." resolved. A name that does not lead to a
// file yet is resolved as far as its folder, so that a missing page is told as missing
// where it would lie, and as outside elsewhere.
QByteArray realName(const QByteArray &name)
{
    if (char *real = ::realpath(name.constData(), nullptr)) {
        QByteArray resolved(real);
        std::free(real);
        return resolved;
    }
    const qsizetype slash = name.lastIndexOf('/');
    if (slash > 0)
        if (char *folder = ::realpath(name.left(slash).constData(), nullptr)) {
            QByteArray resolved = QByteArray(folder) + name.mid(slash);
            std::free(folder);
            return resolved;
        }
    return QDir::cleanPath(QString::fromLatin1(name)).toLatin1();
}

QString styleOfPage(const QString &html)
{
    static const QRegularExpression style(QStringLiteral("<style[^>]*>(.*?)</style>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    QString found;
    for (const QRegularExpressionMatch &match : style.globalMatch(html.left(64 * 1024)))
        found += match.captured(1);
    return found;
}

} // namespace

HtmlView::HtmlView(QWidget *parent) : QTextBrowser(parent)
{
    // Links are followed here, so that only local pages open and nothing starts a browser.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::followLink);
    // Every page shown gets room between its lines, whatever its own style (which sets no
    // line height) says.
    document()->setDefaultStyleSheet(
        QStringLiteral("body, div, p, li, dt, dd, td, th, h1, h2, h3, h4, h5, h6 { line-height: %1px; -qt-line-height-type: line-distance; }")
            .arg(kPageLineRoom));
}

void HtmlView::setLessonFolders(const QStringList &nativeFolders)
{
    m_lessonFolders = nativeFolders;
}

std::optional<QString> HtmlView::lessonPath(const QString &nativePath) const
{
    const QByteArray real = realName(nativeName(nativePath));
    for (const QString &folder : m_lessonFolders)
        if (real.startsWith(realName(nativeName(folder)) + '/'))
            return fromNativeName(real);
    return std::nullopt;
}

std::optional<QByteArray> HtmlView::lessonBytes(const QString &nativePath, std::size_t limit) const
{
    const std::optional<QString> real = lessonPath(nativePath);
    if (!real)
        return std::nullopt;
    const FileRead read = readRegularFile(*real, limit);
    if (!read.bytes)
        return std::nullopt;
    return QByteArray::fromStdString(*read.bytes);
}

// The page's text as the view is to parse it, or the page that explains why it is not shown.
QString HtmlView::lessonPage(const QString &nativePath)
{
    const std::optional<QString> real = lessonPath(nativePath);
    if (!real)
        return explanationPage(nativePath, outsideReason());
    const FileRead read = readRegularFile(*real, kPageLimit);
    if (!read.bytes)
        return explanationPage(nativePath, describeFileFault(read.fault, kPageLimit));
    const QByteArray bytes = QByteArray::fromStdString(*read.bytes);
    if (isPlainTextFile(nativePath))
        return pageOfText(decodePlainText(bytes));
    const QString html = decodeHtmlPage(bytes);
    const PageShape shape = scanPageShape(html);
    if (shape.fault != PageShapeFault::None)
        return explanationPage(nativePath, shapeReason(shape));
    m_pageStyle = styleOfPage(html);
    m_pictureBudget = kPagePictureBudget;
    return html;
}

// A text file as a page: its lines kept, in the pre style of the page that linked to it.
QString HtmlView::pageOfText(const QString &text) const
{
    return QStringLiteral("<html><head><style type=\"text/css\">%1</style></head><body><pre>%2</pre></body></html>")
        .arg(m_pageStyle, text.toHtmlEscaped());
}

// A picture of the page, inline or from a file, as long as the page's budget lasts.
QImage HtmlView::lessonPicture(const QUrl &url)
{
    QImage picture = brokenPictureMark();
    if (url.scheme() == QLatin1StringView("data")) {
        picture = decodeInlinePicture(url.toString(QUrl::FullyEncoded), qint64(m_pictureBudget));
    } else if (url.isLocalFile()) {
        const std::optional<QByteArray> bytes = lessonBytes(url.toLocalFile(), std::min(kPictureLimit, m_pictureBudget));
        if (bytes) {
            m_pictureBudget -= size_t(bytes->size());
            picture = decodeLessonPicture(*bytes, qint64(m_pictureBudget));
        }
    }
    m_pictureBudget -= std::min(m_pictureBudget, size_t(picture.sizeInBytes()));
    return picture;
}

void HtmlView::navigateTo(std::string_view systemPath)
{
    showFile(toNativePath(systemPath));
}

void HtmlView::showFile(const QString &nativePath, const QString &fragment)
{
    m_requestedFile = nativePath;
    // A page that cannot be read is explained without becoming the view's source, so that
    // its links resolve, and the same page is read anew, as before. The view reads the page
    // itself through loadResource, which also serves its pictures.
    const std::optional<QString> real = lessonPath(nativePath);
    const FileFault fault = real ? probeRegularFile(*real, kPageLimit) : FileFault::None;
    if (!real || fault != FileFault::None) {
        setHtml(explanationPage(nativePath, real ? describeFileFault(fault, kPageLimit) : outsideReason()));
        return;
    }
    QUrl url = QUrl::fromLocalFile(nativePath);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    // The same page again is read anew: it may have changed, or been missing before.
    if (url.adjusted(QUrl::RemoveFragment) != source().adjusted(QUrl::RemoveFragment)) {
        setSource(url);
        return;
    }
    reload();
    if (!fragment.isEmpty())
        scrollToAnchor(fragment);
}

void HtmlView::followLink(const QUrl &link)
{
    if (link.isRelative() && link.path().isEmpty()) {
        scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = source().resolved(link);
    if (!target.isLocalFile())
        return;
    showFile(target.toLocalFile(), target.fragment());
}

// Every local file the page needs (the page, its pictures, a style sheet) is read by its
// native name, byte for byte, so a page in a folder whose name is not UTF-8 shows whole.
QVariant HtmlView::loadResource(int type, const QUrl &name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    // A picture is always answered with an image: given nothing, the view would open the
    // file itself, unguarded.
    if (type == QTextDocument::ImageResource)
        return lessonPicture(url);
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    switch (type) {
    case QTextDocument::HtmlResource:
        return lessonPage(path);
    case QTextDocument::StyleSheetResource: {
        const std::optional<QByteArray> bytes = lessonBytes(path, kStyleSheetLimit);
        return bytes ? decodeHtmlPage(*bytes) : QString();
    }
    default:
        return {};
    }
}

} // namespace parvix
