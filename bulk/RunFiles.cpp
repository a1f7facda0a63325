#include "bulk/RunFiles.h"

namespace {

constexpr qsizetype Sha256Bytes = 32;

} // namespace

RunFile RunFileOf(const QString& name, const std::optional<FileDigest>& digest) {
    return {name, digest ? digest->size : -1, digest ? digest->hex() : QString()};
}

QJsonObject InputsOf(const std::optional<FileDigest>& digest) {
    if (!digest)
        return {};
    return {{"size", digest->size}, {"sha256", digest->hex()}};
}

std::optional<FileDigest> FileDigestFrom(const QJsonValue& inputs) {
    const QJsonObject object = inputs.toObject();
    const QByteArray sha256 = QByteArray::fromHex(object["sha256"].toString().toLatin1());
    // Read back from a file the person may have edited: a digest of another length is none.
    if (!object["size"].isDouble() || sha256.size() != Sha256Bytes)
        return std::nullopt;
    return FileDigest{object["size"].toInteger(), sha256};
}
