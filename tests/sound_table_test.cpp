// The sound table as the game uses it: every row's file is in the asset tree, the loaded
// sound loops as its row says, and each volume of the options screen reaches exactly the
// sounds of its kind.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/AssetTables.h"
#include "platform/window/Input.h"
#include "support/FormFixture.h"

TEST(SoundTable, EveryRowIsLoadedLoopedAsItSaysAndFollowsTheVolumeOfItsKind) {
    HeadlessForm form;
    ASSERT_EQ(form->DXWaveList1.Count(), SoundCount);
    // The options screen: the music volume on line 1, the effects volume on line 2, each
    // one step down.
    form->MenuKey(platform::vkDown);
    form->MenuKey(platform::vkReturn);
    form->OptionsKey(platform::vkLeft);
    form->OptionsKey(platform::vkDown);
    form->OptionsKey(platform::vkLeft);
    form->OptionsKey(platform::vkLeft);
    for (int i = 0; i < SoundCount; ++i) {
        const TSound& row = Sounds[i];
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(ARDISLE_DATA_DIR) + "/" + SoundPath(i))) << row.Name;
        EXPECT_EQ(SoundPath(i), std::string("Sound/") + row.Name + ".wav");
        EXPECT_EQ(form->DXWaveList1[i].Looped, row.Looped) << row.Name;
        EXPECT_EQ(form->DXWaveList1[i].Volume(), row.Music ? -200 : -400) << row.Name;
    }
}
