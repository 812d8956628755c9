#include "platform/ui/Metafile.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/resource.h>

namespace {

constexpr int timeLimitMs = 3000;

void limitResources()
{
    const auto limit = [](auto resource, rlim_t most) {
        const rlimit limits{most, most};
        ::setrlimit(resource, &limits);
    };
    limit(RLIMIT_AS, 512 << 20);
    limit(RLIMIT_FSIZE, 16 << 20);  // we have to draw what it writes
    limit(RLIMIT_CORE, 0);
}

bool writeFile(const QString& path, std::string_view content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(content.data(), std::ssize(content)) == std::ssize(content) && file.flush();
}

/// Runs `program <options> <input> -o <output>` in a private folder and returns the output.
QByteArray convert(std::string_view content, const QString& program, QStringList options)
{
    const QTemporaryDir folder;
    const QString input = folder.filePath("picture");
    QFile output(folder.filePath("picture.svg"));
    if (!folder.isValid() || !writeFile(input, content))
        return {};

    QProcess converter;
    converter.setWorkingDirectory(folder.path());
    converter.setStandardInputFile(QProcess::nullDevice());
    converter.setStandardOutputFile(QProcess::nullDevice());
    converter.setStandardErrorFile(QProcess::nullDevice());
    converter.setChildProcessModifier(limitResources);
    converter.start(program, options << input << "-o" << output.fileName());
    if (!converter.waitForFinished(timeLimitMs)) {
        converter.kill();
        converter.waitForFinished();
        return {};
    }
    const bool succeeded = converter.exitStatus() == QProcess::NormalExit &&
                           converter.exitCode() == 0 && output.open(QIODevice::ReadOnly);
    return succeeded ? output.readAll() : QByteArray();
}

/// Text in a metafile can break out into the converter's markup, and have Qt open any file.
bool isSelfContained(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);  // wmf2svg uses a prefix that it does not declare
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::ProcessingInstruction)
            return false;
        if (reader.name() != u"image")
            continue;
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            if (attribute.name() == u"href" && !attribute.value().startsWith(u"data:"))
                return false;
        }
    }
    return !reader.hasError();
}

/// wmf2svg copies a picture's texts into its output as they are.
QString withTextsEscaped(const QString& svg)
{
    static const QRegularExpression text(R"(<text\b[^>]*>\K[^\x00]*?(?=</text>))");
    QString escaped;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : text.globalMatch(svg)) {
        escaped += svg.mid(copied, match.capturedStart() - copied);
        escaped += match.captured().toHtmlEscaped();
        copied = match.capturedEnd();
    }
    return escaped + svg.mid(copied);
}

QImage draw(const QByteArray& svg, QSize size)
{
    QSvgRenderer renderer;
    if (!isSelfContained(svg) || !renderer.load(svg))
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace

QImage drawWindowsMetafile(std::string_view content, QSize size)
{
    QString svg = QString::fromLatin1(convert(content, "wmf2svg", {"--inline"}));
    // The converter places an embedded bitmap twice, by position and by a transform, which together
    // put it outside the picture.
    static const QRegularExpression imageTransform(R"((<image\b[^>]*?)\stransform="[^"]*")");
    return draw(withTextsEscaped(svg.replace(imageTransform, "\\1")).toUtf8(), size);
}

QImage drawEnhancedMetafile(std::string_view content, QSize size)
{
    return draw(convert(content, "emf2svg-conv", {"-i"}), size);
}
