// What keeps a firmware image from the cards, in the words the window and ledcard share, and the
// rollout the settings give.

#include <optional>

#include <gtest/gtest.h>

#include "bulk/FirmwareImage.h"
#include "bulk/FirmwareRollout.h"
#include "settings/Settings.h"
#include "tests/support/NamedCase.h"
#include "transport/CardLink.h"

namespace {

// Feeds a table of digests, link types and expected wordings to FirmwareImageProblem, then checks
// how RolloutOptionsFrom bounds the wait for a restarted card. The digest of what the file holds
// now is passed in as an argument, so the path in the table need not exist and a 32 MiB image
// costs nothing.
struct ImageProblemCase {
    const char* name = "";
    std::optional<FileDigest> digest = {}; // what the file holds now
    // The digest recorded when the image was chosen. Without one there is nothing to compare the
    // present digest with, so only the opening and size checks can refuse the image.
    std::optional<FileDigest> checked = {};
    LinkType linkType = {};
    // An empty text means that nothing keeps the image from the cards. Each case has to set it,
    // since the default is a null pointer.
    const char* expected = {};
};

class ImageProblem : public ::testing::TestWithParam<ImageProblemCase> {};

TEST_P(ImageProblem, SaysWhyTheImageIsNotSent) {
    const ImageProblemCase& c = GetParam();
    FirmwareImage image = FirmwareImageAt("/site/gone/app_v2.bin");
    image.checked = c.checked;
    EXPECT_EQ(FirmwareImageProblem(image, c.digest, c.linkType), c.expected);
}

const FileDigest Chosen = DigestOf("the image chosen");
// One byte over 65536 chunks of 512 bytes: 65536 x 512 = 33554432. The size decides these cases;
// the hash of an empty text only fills the second field.
const FileDigest Huge{33554433, DigestOf("").sha256};

// The same oversized digest is refused over TCP and accepted over serial, which shows that the
// limit depends on the link's chunk size. Refusals give the full path, except for a changed image,
// which is named by its file name alone.
INSTANTIATE_TEST_SUITE_P(
    Images, ImageProblem,
    ::testing::Values(
        ImageProblemCase{
            .name = "CannotBeRead",
            .digest = std::nullopt,
            .checked = std::nullopt,
            .linkType = LinkType::Tcp,
            .expected = "Firmware image /site/gone/app_v2.bin cannot be opened: nothing sent"},
        ImageProblemCase{.name = "Empty",
                         .digest = DigestOf(""),
                         .checked = std::nullopt,
                         .linkType = LinkType::Tcp,
                         .expected = "Firmware image /site/gone/app_v2.bin is empty: nothing sent"},
        ImageProblemCase{
            .name = "TooLargeForTcpChunks",
            .digest = Huge,
            .checked = std::nullopt,
            .linkType = LinkType::Tcp,
            .expected = "Firmware image /site/gone/app_v2.bin is 33554433 bytes long; at most "
                        "33554432 bytes can be sent in 512-byte chunks, so nothing was sent"},
        ImageProblemCase{.name = "FitsTheSerialChunks",
                         .digest = Huge,
                         .checked = std::nullopt,
                         .linkType = LinkType::Serial,
                         .expected = ""},
        ImageProblemCase{
            .name = "ChangedSinceChosen",
            .digest = DigestOf("another image"),
            .checked = Chosen,
            .linkType = LinkType::Tcp,
            .expected = "app_v2.bin changed since it was chosen: choose it again; nothing sent"},
        ImageProblemCase{.name = "AsChosen",
                         .digest = Chosen,
                         .checked = Chosen,
                         .linkType = LinkType::Tcp,
                         .expected = ""}),
    CaseName());

TEST(RolloutOptionsFromSettings, GiveEachCardTheWaitTheSettingsName) {
    SettingsRecord settings;
    // The wait is held within 1 to 3600 seconds: 0 and -5 become 1, 100000 becomes 3600, and 30
    // passes unchanged. The remaining options must stay the same whatever the wait is.
    for (const auto& [verifyWait, seconds] :
         {std::pair{30, 30}, {0, 1}, {-5, 1}, {3600, 3600}, {100000, 3600}}) {
        settings.VerifyWait = verifyWait;
        const RolloutOptions options = RolloutOptionsFrom(settings);
        EXPECT_EQ(options.verifyWaitSeconds, seconds) << verifyWait;
        EXPECT_TRUE(options.verify);
        EXPECT_FALSE(options.canary);
        EXPECT_EQ(options.maxFailures, 0);
        EXPECT_TRUE(options.expectVersion.isEmpty());
    }
}

} // namespace
