/*
 * Reads a firmware image, decides whether it may go out, and converts it to and from a run's
 * inputs. ReadFirmwareImage takes the digest from the bytes it hands back, and
 * FirmwareImageProblem compares that digest with the one in image.checked, so the check covers the
 * very bytes to be sent.
 */
#include "bulk/FirmwareImage.h"

#include <QFileInfo>

#include "bulk/BulkPort.h"
#include "bulk/RunFiles.h"
#include "transport/MultiFrameDownload.h"

QString FirmwareImageProblem(const FirmwareImage& image, const std::optional<FileDigest>& digest,
                             LinkType linkType) {
    // A file that was not read has no digest; its size on disk still lets the size message come
    // before "cannot be opened".
    const qint64 size = digest ? digest->size : QFileInfo(image.path).size();
    if (const QString tooLarge = TooLargeToDownload(image.path, size, linkType);
        !tooLarge.isEmpty())
        return QStringLiteral("Firmware image ") + tooLarge;
    if (!digest)
        return QStringLiteral("Firmware image %1 cannot be opened: nothing sent").arg(image.path);
    if (digest->size == 0)
        return QStringLiteral("Firmware image %1 is empty: nothing sent").arg(image.path);
    // An image without a checked digest has nothing to be compared with and passes.
    if (image.checked && *digest != *image.checked)
        return QStringLiteral("%1 changed since it was chosen: choose it again; nothing sent")
            .arg(image.name);
    return {};
}

FirmwareContent ReadFirmwareImage(const FirmwareImage& image, LinkType linkType) {
    DownloadFile file = ReadDownloadFile(image.path, linkType);
    FirmwareContent content;
    if (file.bytes) {
        content.bytes = std::move(*file.bytes);
        content.digest = DigestOf(content.bytes);
    }
    content.problem = FirmwareImageProblem(image, content.digest, linkType);
    return content;
}

QString ImageWithDigest(const QString& name, const FileDigest& digest) {
    return QStringLiteral("%1 (SHA-256 %2)").arg(name, digest.hex());
}

FirmwareImage FirmwareImageAt(const QString& path) {
    // Without a "/" lastIndexOf gives -1, so mid(0) keeps the whole text; "fw/app.bin" gives
    // mid(3), "app.bin".
    return {path, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)};
}

std::optional<FirmwareImage> ChooseFirmware(BulkPort& port) {
    const QString path = port.chooseFile(FileDialog::FirmwareImage);
    if (path.isEmpty())
        return std::nullopt;
    return FirmwareImageAt(path);
}

QJsonObject ImageInputs(const FirmwareImage& image) {
    QJsonObject inputs{{"path", image.path}, {"name", image.name}};
    if (image.checked)
        inputs.insert("checked", InputsOf(*image.checked));
    return inputs;
}

FirmwareImage ImageFromInputs(const QJsonObject& inputs) {
    FirmwareImage image{inputs["path"].toString(), inputs["name"].toString()};
    // Only checked is restored; announced is not among the inputs and stays empty.
    image.checked = FileDigestFrom(inputs["checked"]);
    return image;
}
