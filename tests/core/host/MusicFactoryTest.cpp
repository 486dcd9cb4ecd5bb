/*
 * Checks the music and effect switches and the record of what was played. Each switch has a value
 * in memory and a stored one: the setters change memory, the save calls write the store, and the
 * getSave calls load the stored value back into memory. Nothing is flushed by the factory itself.
 */
#include "core/host/MusicFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/base/Runtime.h"
#include "host/services/store/MemoryKeyValueStore.h"

namespace vek {
namespace {

MemoryKeyValueStore& installStore(Runtime& runtime) {
    auto store = std::make_unique<MemoryKeyValueStore>();
    // The reference is taken before the move, which hands over the pointer and leaves the store in
    // place, so it is valid as long as the runtime keeps the store.
    MemoryKeyValueStore& ref = *store;
    runtime.put<KeyValueStore>(std::move(store));
    return ref;
}

// Members are built in declaration order, so the runtime and its store exist before the factory is
// fetched.
struct MusicWorld {
    Runtime runtime;
    MemoryKeyValueStore& store = installStore(runtime);
    MusicFactory& music = MusicFactory::getInstance();
};

TEST(MusicFactory, SwitchesAreOnUntilStoredOtherwise) {
    MusicWorld w;
    EXPECT_TRUE(w.music.getSaveIsAllowBgMusic());
    EXPECT_TRUE(w.music.getSaveIsAllowEffect());
    EXPECT_TRUE(w.music.savedBgMusic());
    EXPECT_TRUE(w.music.savedEffect());

    w.store.setIntegerForKey(MusicFactory::kBgMusicKey, 0);
    EXPECT_TRUE(w.music.isAllowBgMusic()) << "the switch changes only when loaded";
    EXPECT_FALSE(w.music.getSaveIsAllowBgMusic());
    EXPECT_FALSE(w.music.isAllowBgMusic());
    EXPECT_TRUE(w.music.isAllowEffect());
}

TEST(MusicFactory, SavedSwitchesAreWhatTheNextLoadReads) {
    MusicWorld w;
    w.music.setIsAllowBgMusic(false);
    w.music.setIsAllowEffect(false);
    // savedBgMusic reads the store and leaves the switch alone, so the save below still writes 0.
    EXPECT_TRUE(w.music.savedBgMusic()) << "setting a switch stores nothing";
    w.music.saveIsAllowBgMusic();
    w.music.saveIsAllowEffect();
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(w.store.getIntegerForKey(MusicFactory::kBgMusicKey, -1), 0);
    EXPECT_EQ(w.store.getIntegerForKey(MusicFactory::kEffectKey, -1), 0);
    EXPECT_EQ(w.store.flushCount(), 0) << "the caller flushes";
    EXPECT_FALSE(w.music.savedBgMusic());

    w.music.setIsAllowBgMusic(true);
    // The load overwrites the true just set with the stored 0.
    EXPECT_FALSE(w.music.getSaveIsAllowBgMusic());
    EXPECT_FALSE(w.music.getSaveIsAllowEffect());
}

TEST(MusicFactory, MusicAndEffectsAreRecordedInOrder) {
    MusicWorld w;
    w.music.stopBgMusic();
    w.music.pauseBgMusic();
    EXPECT_EQ(w.music.musicState(), MusicFactory::MusicState::Stopped) << "only playing music pauses";
    w.music.playBgMusic(1);
    EXPECT_EQ(w.music.musicState(), MusicFactory::MusicState::Playing);
    EXPECT_EQ(w.music.playedBgMusic(), std::vector<int>{1});

    w.music.playEffect_Fight("music/a.wav");
    w.music.playEffect_Shengji();
    EXPECT_EQ(w.music.effects(), (std::vector<std::string>{"music/a.wav", "shengji"}));
    w.music.clearEffects();
    EXPECT_TRUE(w.music.effects().empty());
    EXPECT_EQ(w.music.playedBgMusic().size(), 1u) << "clearing the effects keeps the music";
}

}  // namespace
}  // namespace vek
