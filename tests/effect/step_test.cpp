// The creators of the effect step: what each request turns into, and when.
#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <vector>

#include "effect_fixture.h"
#include "menu/result.h"
#include "menu/tables.h"
#include "stage/stage.h"
#include "platform/platform_internal.h"
#include "app/play.h"

namespace {

using EffectStepTest = EffectFixture;

// The loop index doubles as the step number. A puff made in step 0 is still counted after step 19
// and gone after step 20. By the same count the last puff, made in step 6, goes in step 26, so
// forty steps are enough to run the pool out.
TEST_F(EffectStepTest, AnExplosionMakesFourPuffsOnItsEvenFramesEachLiving20Updates) {
  En[3].colour = 5;
  En[3].x = 200;
  En[3].y = 120;
  RequestExplosion(3);
  std::vector<int> madeAt;
  for (int step = 0; step < 40; ++step) {
    Step();
    if (Made(kEffectEnemyPuff) > 0) {
      EXPECT_EQ(Made(kEffectEnemyPuff), 1) << "step " << step;
      madeAt.push_back(step);
    }
    if (step == 19) {
      EXPECT_EQ(Alive(kEffectEnemyPuff), 4);
    }
    if (step == 20) {
      EXPECT_EQ(Alive(kEffectEnemyPuff), 3) << "the first puff ends after 20 updates";
    }
  }
  EXPECT_EQ(madeAt, (std::vector<int>{0, 2, 4, 6}));
  EXPECT_EQ(Alive(kEffectEnemyPuff), 0);
  EXPECT_EQ(Explosion[0].flag, 0);

  // A puff sits where the enemy was, in the enemy's colour.
  RequestExplosion(3);
  // The emitter has freed its slot by now, so the same enemy can be requested again. One step is
  // enough because the first puff comes in the step that takes the request, and with the old puffs
  // gone First can only find the new one.
  Step();
  const EffectRecord* puff = First(kEffectEnemyPuff);
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(puff->image, kExplosionBase + 5);
  EXPECT_EQ(puff->x, 200);
  EXPECT_EQ(puff->y, 120);
  EXPECT_EQ(puff->alpha, 192);
  EXPECT_DOUBLE_EQ(puff->scale, 0.1);
}

TEST_F(EffectStepTest, FullOrBadRequestsAreDropped) {
  // One request more than the store holds. The modulo keeps each enemy index inside the pool, so
  // the extra one can only be dropped for lack of room.
  for (int i = 0; i < kExplosionCount + 1; ++i) RequestExplosion(i % kEnCount);
  int emitters = 0;
  for (const EffectRequest& e : Explosion) emitters += e.flag;
  EXPECT_EQ(emitters, kExplosionCount);

  // The store has to be emptied first, or the two bad indices would be dropped because it is full
  // and the index check would go untried.
  ClearEffects();
  RequestExplosion(-1);
  RequestExplosion(kEnCount);
  EXPECT_EQ(Explosion[0].flag, 0) << "an enemy index outside the pool reads nothing";

  // Each request carries its own number as x, so the last slot still holding kGrazeSparkCount - 1
  // shows that the five extra requests did not overwrite it.
  for (int i = 0; i < kGrazeSparkCount + 5; ++i) RequestGrazeSpark(i, 0, 0);
  EXPECT_EQ(GrazeSpark[kGrazeSparkCount - 1].x, kGrazeSparkCount - 1);
  Step();
  EXPECT_EQ(Made(kEffectGrazeSpark), kGrazeSparkCount);

  // Only the first pick-up until the step takes it.
  RequestItemCollected(4, 10, 20);
  RequestItemCollected(7, 30, 40);
  EXPECT_EQ(ItemCollected.colour, 4);
  EXPECT_EQ(ItemCollected.x, 10);
}

// (hits in one frame) -> flashes and sparks made on the first and second step.
struct HitCase {
  int hits;
  int flashes1, sparks1, flashes2, sparks2;
};

TEST_F(EffectStepTest, EachPlayerHitMakesOneFlashAndEighteenSparksInOneFrame) {
  // Hits that land together are spread over the steps: two hits give one flash and eighteen sparks
  // in the first step and the same again in the second. The table looks at two steps only, so
  // three hits read the same as two here.
  for (HitCase c : {HitCase{1, 1, 18, 0, 0}, HitCase{2, 1, 18, 1, 18}, HitCase{3, 1, 18, 1, 18}}) {
    SCOPED_TRACE(c.hits);
    ClearEffects();
    for (int h = 0; h < c.hits; ++h) RequestPlayerHit(9, 0.5);
    Step();
    EXPECT_EQ(Made(kEffectPlayerDamage), c.flashes1);
    EXPECT_EQ(Made(kEffectDamageSpark), c.sparks1);
    Step();
    EXPECT_EQ(Made(kEffectPlayerDamage), c.flashes2);
    EXPECT_EQ(Made(kEffectDamageSpark), c.sparks2);
  }
  ClearEffects();
  RequestPlayerHit(9, 0.5);
  Step();
  const EffectRecord* flash = First(kEffectPlayerDamage);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->image, kDamageBase + 9);
  EXPECT_EQ(flash->x, Ch.x);
  EXPECT_EQ(flash->angle, 0.5);
  // The sparks fly back the way the bullet came, within a twelfth of a turn.
  for (const EffectRecord& e : Effect) {
    if (e.flag == 0 || e.kind != kEffectDamageSpark) continue;
    // Angles are in radians, and pi / 6 is a twelfth of a full turn to either side. For a bullet
    // at 0.5 the sparks lie between about 3.118 and 4.165; the 1e-12 only absorbs rounding.
    double back = e.angle - (0.5 + kPi);
    EXPECT_LE(std::fabs(back), kPi / 6 + 1e-12);
  }
}

TEST_F(EffectStepTest, TheBossExplosionBurstsNineTimesThenEndsOnce) {
  Boss.x = 300;
  Boss.y = 150;
  RequestStageClear();
  std::vector<int> bursts;
  // Bursts fall on n = 0, 10, ... 80 and the end on n = 90. Running on to 129 shows that nothing
  // is made and no end is reported a second time.
  for (int n = 0; n < 130; ++n) {
    // The call to Step sits inside the check, so it runs once per pass, and everything below reads
    // the result of that one step.
    EXPECT_EQ(Step(), n == 90) << "the step says so in the one frame the explosion ends, n " << n;
    int sounds = 0;
    // Each burst has its own sound, 17 + n / 10, so n = 40 sets 21, and the final flash sets 26. A
    // sum of 1 over the whole range shows that no other of these sounds was requested with it.
    for (int s = 17; s <= 26; ++s) sounds += SeFlag[s];
    if (Made(kEffectBurstFlash) > 0) {
      bursts.push_back(n);
      EXPECT_EQ(Made(kEffectBurstFlash), 1);
      EXPECT_EQ(Made(kEffectBurstSpark), 3);
      EXPECT_EQ(SeFlag[17 + n / 10], 1);
      EXPECT_EQ(sounds, 1);
      const EffectRecord* burst = nullptr;
      // Older flashes may still be in the pool. A record shows frame 1 after the step that made
      // it, which picks out this step's burst.
      for (const EffectRecord& e : Effect)
        if (e.flag && e.kind == kEffectBurstFlash && e.frame == 1) burst = &e;
      // The burst is placed at a random point around the boss, so the test checks its distance, 10
      // to 50, and not its coordinates.
      double rho = std::hypot(burst->x - Boss.x, burst->y - Boss.y);
      EXPECT_GE(rho, 10 - 1e-9);
      EXPECT_LE(rho, 50 + 1e-9);
    } else if (n == 90) {
      EXPECT_EQ(Made(kEffectFinalFlash), 1);
      EXPECT_EQ(Made(kEffectFinalSpark), 10);
      EXPECT_EQ(SeFlag[26], 1);
      EXPECT_EQ(sounds, 1);
    } else {
      EXPECT_EQ(sounds, 0) << "n " << n;
      EXPECT_EQ(Made(kEffectFinalFlash) + Made(kEffectFinalSpark) + Made(kEffectBurstSpark), 0)
          << "n " << n;
    }
    EXPECT_EQ(Score, 0) << "the play frame pays the bonus, not the step";
  }
  EXPECT_EQ(bursts, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_EQ(StageClear.flag, 0);
}

TEST_F(EffectStepTest, TheStageClearBonusTruncatesEachGaugeOnItsOwn) {
  struct Case {
    double slow, kika, hp;
    int bonus;
  };
  // The gauges count 10, 10 and 100 points per unit, and each product is cut to a whole number
  // before the sum. The second row tells the difference: 0.9, 9.9 and 0.9 are cut to 0, 9 and 0,
  // which makes 9, while cutting the sum of 11.7 would give 11.
  for (Case c : {Case{12.39, 5.55, 33.3339, 123 + 55 + 3333}, Case{0.09, 0.99, 0.009, 9},
                 Case{50, 0, 100, 10500}, Case{100, 100, 100, 12000}}) {
    Ch.slowGauge = c.slow;
    Ch.kikaGauge = c.kika;
    Ch.hp = c.hp;
    EXPECT_EQ(StageClearBonus(), c.bonus) << c.slow << " " << c.kika << " " << c.hp;
  }
}

TEST_F(EffectStepTest, KikaMakesItsThreeEffectsOnceAtThePlayer) {
  // The player is moved after the request, so the positions checked below show that the step reads
  // Ch when it makes the effects and not when they are asked for.
  RequestKikaFlash();
  Ch.x = 250;  // where the player has moved to by the step
  Ch.y = 400;
  Step();
  EXPECT_EQ(KikaFlash.flag, 0);
  for (int kind : {1, 16, 17}) {
    EXPECT_EQ(Made(kind), 1) << kind;
  }
  EXPECT_EQ(First(kEffectKikaBurst)->x, 250);
  EXPECT_EQ(First(kEffectKikaCircle)->y, 400);
  EXPECT_EQ(First(kEffectThousandEye)->x, 320) << "the eye fills the screen's middle";
  Step();
  // Still three after another step: the first ones live on, and a request served twice would have
  // made six.
  EXPECT_EQ(AliveAll(), 3);
}

// (hitFlash, remaining) -> a barrier flash made, and its scale and cell.
TEST_F(EffectStepTest, TheBarrierFlashesOnTheFirstFrameOfAHitWhileAttacksRemain) {
  struct Case {
    int hitFlash, remaining;
    bool flash;
    double scale;
    int cell;
  };
  // A flash needs hitFlash at exactly 3 and at least one attack remaining. The scale is 0.4 + 0.1
  // * remaining, held at 1.0 from six upwards, and the cell is remaining - 1, held at 12: three
  // remaining gives 0.7 and cell 2, twenty gives 1.0 and cell 12.
  for (Case c : {Case{3, 1, true, 0.5, 0}, Case{3, 3, true, 0.7, 2}, Case{3, 6, true, 1.0, 5},
                 Case{3, 7, true, 1.0, 6}, Case{3, 20, true, 1.0, 12}, Case{3, 0, false, 0, 0},
                 Case{2, 4, false, 0, 0}, Case{4, 4, false, 0, 0}, Case{-5, 4, false, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.hitFlash << " " << c.remaining);
    ClearEffects();
    // The counter is written directly, since a request could not set up the rows that start at 2,
    // 4 or -5. It goes down even below zero, from -5 to -6.
    BarrierFlash.flag = c.hitFlash;
    Boss.remaining = c.remaining;
    Step();
    EXPECT_EQ(BarrierFlash.flag, c.hitFlash - 1) << "run down every frame";
    ASSERT_EQ(Made(kEffectBarrierFlash), c.flash ? 1 : 0);
    if (!c.flash) continue;
    EXPECT_DOUBLE_EQ(First(kEffectBarrierFlash)->scale, c.scale);
    EXPECT_EQ(First(kEffectBarrierFlash)->image, kBarrierBase + c.cell);
  }
}

TEST_F(EffectStepTest, ShatteredBarrierPiecesLeaveAsSoonAsTheyFallBelow540) {
  RequestBarrierShatter(320, 420);
  Boss.remaining = 3;
  Step();
  EXPECT_EQ(BarrierShatter.flag, 0);
  EXPECT_EQ(BarrierShatter.x, 320) << "the point stays for the reports";
  EXPECT_EQ(Made(kEffectBarrierPiece), 12);
  int last = 0;
  // The limit of 130 only stops the loop if pieces never leave. The reports of y run after every
  // step, so a piece that passes 540 must be freed in the same step that moved it there.
  for (int step = 1; step < 130 && Alive(kEffectBarrierPiece) > 0; ++step) {
    Step();
    for (const EffectRecord& e : Effect)
      if (e.flag && e.kind == kEffectBarrierPiece) {
        EXPECT_LE(e.y, 540) << "step " << step;
      }
    last = step;
  }
  EXPECT_EQ(Alive(kEffectBarrierPiece), 0);
  EXPECT_LT(last, 119) << "every piece fell out before its 120 frames were up";
}

TEST_F(EffectStepTest, SpellCirclesTakeTheirSoundAndAreConsumed) {
  struct Case {
    int sound;
    int flagged;  // SeFlag index expected, -1 none
  };
  // A sound number outside 0 to 99 sets no flag, but the circle is made all the same. Summing the
  // whole range also catches a flag set at a wrong index.
  for (Case c : {Case{27, 27}, Case{-1, -1}, Case{100, -1}, Case{-70, -1}}) {
    SCOPED_TRACE(c.sound);
    ClearEffects();
    RequestSpellCircle(280, 140, c.sound);
    Step();
    EXPECT_EQ(SpellCircle[0].flag, 0);
    ASSERT_EQ(Made(kEffectSpellCircle), 1);
    EXPECT_EQ(First(kEffectSpellCircle)->x, 280);
    int sounds = 0;
    for (int s = 0; s < 100; ++s) sounds += SeFlag[s];
    EXPECT_EQ(sounds, c.flagged >= 0 ? 1 : 0);
    if (c.flagged >= 0) {
      EXPECT_EQ(SeFlag[c.flagged], 1);
    }
  }
}

TEST_F(EffectStepTest, TheStageStartRequestsItsTitleForTheFirstStep) {
  // StartStage leaves the title request behind by itself; the test makes none of its own.
  StartStage();
  Step();
  EXPECT_EQ(Made(kEffectStageTitle), 1);
  EXPECT_EQ(First(kEffectStageTitle)->y, 200);
  for (int i = 0; i < 5; ++i) {
    Step();
    EXPECT_EQ(Made(kEffectStageTitle), 0) << "once per stage";
  }
  EXPECT_EQ(Alive(kEffectStageTitle), 1);
}

TEST_F(EffectStepTest, ThePickUpEffectTurnsWithTheLastHitsAngle) {
  RequestPlayerHit(3, 1.0);
  // Clearing only the flag drops the hit but leaves its angle of 1.0 in PlayerHit, which is where
  // the pick-up effect takes its direction from.
  PlayerHit.flag = 0;
  RequestItemCollected(6, 210, 330);
  Step();
  EXPECT_EQ(ItemCollected.flag, 0);
  const EffectRecord* e = First(kEffectItemCollected);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->image, kRecoveryBase + 6);
  EXPECT_EQ(e->x, 210);
  EXPECT_LE(std::fabs(e->angle - (1.0 + kPi)), kPi / 6 + 1e-12);
}

// An enemy's or a bullet's colour outside the sheets (a stage script's value) makes
// its effects as usual, with the same random draws and lives, but with no picture;
// the boss's barrier flash past its sheet takes the nearest cell.
TEST_F(EffectStepTest, ColoursPastTheSheetMakeEffectsWithoutAPicture) {
  struct Case {
    int colour;
    bool shown;
  };
  // Every run starts from an empty pool and the same seed and makes its effects in the same order,
  // so the colour is the only thing that differs between two runs.
  auto runs = [this](int colour) {
    ClearEffects();
    PfSeedRand(5);
    En[0].colour = colour;
    RequestExplosion(0);
    SpawnHitSpark(200, 200, colour);
    SpawnHitSpray(colour, 200, 200);
    RequestPlayerHit(colour, 0);
    RequestItemCollected(colour, 200, 200);
    Step();
  };
  runs(5);
  const int kinds[] = {kEffectEnemyPuff, kEffectHitSpark, kEffectHitSpray, kEffectPlayerDamage,
                       kEffectItemCollected};
  EffectRecord shownPool[kEffectCount];
  // The pool is copied because the next run clears and refills it.
  std::copy(std::begin(Effect), std::end(Effect), shownPool);
  // The number drawn right after a run marks how far the random sequence has got. A run that drew
  // once more or once less would get a different number here.
  const int shownNext = PfRand(1000000);
  const int bases[] = {kExplosionBase, kSparkBase, kSprayBase, kDamageBase, kRecoveryBase};
  // Colours 0 to 12 have a picture. The rows try both ends of that range, the values just past it
  // and far ones such as INT_MIN, which must never be added to an image base.
  for (Case c : {Case{-4, false}, Case{0, true}, Case{12, true}, Case{13, false},
                 Case{1000, false}, Case{INT_MIN, false}}) {
    SCOPED_TRACE(c.colour);
    runs(c.colour);
    EXPECT_EQ(PfRand(1000000), shownNext) << "the same random draws";
    for (int k = 0; k < 5; ++k) {
      const EffectRecord* e = First(kinds[k]);
      ASSERT_NE(e, nullptr) << kinds[k];
      EXPECT_EQ(e->image, c.shown ? bases[k] + c.colour : kPfFail) << kinds[k];
      EXPECT_EQ(e->colour, c.colour);
      // The distance from the start of the pool is the slot number, so each effect is compared
      // with the one the shown run put in that slot.
      const EffectRecord& s = shownPool[e - Effect];
      EXPECT_EQ(s.kind, e->kind) << "in the same slot";
      EXPECT_EQ(s.angle, e->angle);
      EXPECT_EQ(s.speed, e->speed);
      EXPECT_EQ(s.scale, e->scale);
      EXPECT_EQ(s.alpha, e->alpha);
    }
  }
  // Twenty remaining would ask for cell 19; the last cell, 12, is used instead.
  ClearEffects();
  BarrierFlash.flag = 3;
  Boss.remaining = 20;
  Step();
  ASSERT_NE(First(kEffectBarrierFlash), nullptr);
  EXPECT_EQ(First(kEffectBarrierFlash)->image, kBarrierBase + 12);
}

TEST_F(EffectStepTest, AFullPoolConsumesEveryRequestAndDrawsNothing) {
  // Titles at frame 100 outlast the coming step, so no slot comes free while the requests are
  // being served.
  for (int i = 0; i < kEffectCount; ++i) Put(i, kEffectStageTitle).frame = 100;
  En[0].colour = 2;
  RequestExplosion(0);
  RequestGrazeSpark(300, 300, 1);
  RequestPlayerHit(1, 0);
  RequestItemCollected(1, 0, 0);
  RequestSpellCircle(0, 0, 27);
  RequestKikaFlash();
  RequestBarrierFlash();
  // With no attacks remaining the barrier would not flash anyway, so a full pool has to be the
  // only reason here.
  Boss.remaining = 2;
  RequestBarrierShatter(0, 0);
  RequestStageClear();
  RequestStageTitle();
  SpawnHitSpark(0, 0, 1);
  SpawnHitSpray(1, 0, 0);

  // The draw after the step must equal the first draw after the same seed. A single draw made
  // inside the step would shift the sequence.
  PfSeedRand(99);
  Step();
  int next = PfRand(1000000);
  PfSeedRand(99);
  EXPECT_EQ(next, PfRand(1000000)) << "no random draw was made";

  EXPECT_EQ(Alive(kEffectStageTitle), kEffectCount);
  EXPECT_EQ(GrazeSpark[0].flag, 0);
  EXPECT_EQ(PlayerHit.flag, 0);
  EXPECT_EQ(ItemCollected.flag, 0);
  EXPECT_EQ(SpellCircle[0].flag, 0);
  EXPECT_EQ(KikaFlash.flag, 0);
  EXPECT_EQ(BarrierShatter.flag, 0);
  // An explosion is spread over several frames, so it is not used up like the others: it loses
  // this frame's puff, but its own count goes on.
  EXPECT_EQ(Explosion[0].frame, 1);
  EXPECT_EQ(SeFlag[27], 1) << "the circle's sound still plays";
  EXPECT_EQ(SeFlag[17], 1) << "so does the burst's";
}

// The stores are served in one fixed order, and the effects take the pool's slots in
// that order: it decides which effects a full pool leaves out and the order in which
// they are drawn.
TEST_F(EffectStepTest, OneStepServesEveryStoreInItsFixedOrder) {
  // The requests are made in exactly the reverse of the order they are served in, so the result
  // cannot come from the order of the calls.
  RequestStageTitle();
  RequestSpellCircle(10, 10, -1);
  RequestStageClear();
  RequestItemCollected(1, 10, 10);
  RequestPlayerHit(1, 0);
  RequestBarrierShatter(320, 200);
  RequestBarrierFlash();
  Boss.remaining = 2;
  RequestGrazeSpark(10, 10, 0);
  RequestKikaFlash();
  RequestExplosion(0);
  Step();
  std::vector<int> want = {kEffectEnemyPuff, kEffectKikaBurst, kEffectKikaCircle,
                           kEffectThousandEye, kEffectGrazeSpark, kEffectBarrierFlash};
  want.insert(want.end(), kShatterPieces, kEffectBarrierPiece);
  want.push_back(kEffectPlayerDamage);
  want.insert(want.end(), 18, kEffectDamageSpark);
  want.push_back(kEffectItemCollected);
  want.push_back(kEffectBurstFlash);
  want.insert(want.end(), 3, kEffectBurstSpark);
  want.push_back(kEffectSpellCircle);
  want.push_back(kEffectStageTitle);
  std::vector<int> got;
  // The pool was empty, so walking it by slot gives the order in which the effects were made.
  for (const EffectRecord& e : Effect)
    if (e.flag > 0) got.push_back(e.kind);
  EXPECT_EQ(got, want);
  EXPECT_EQ(Effect[want.size()].flag, 0) << "in the first slots, one after another";
}

TEST_F(EffectStepTest, AnUnknownKindReportsOnceAFrameAndIsNeverFreed) {
  // One kind just past the last and one below the first. Two bad records still give one line a
  // frame, so 300 steps make 300 lines and not 600.
  Put(0, kEffectKinds);
  Put(5, -1);
  pfi::DebugLines().clear();
  for (int i = 0; i < 300; ++i) Step();
  EXPECT_EQ(Effect[0].flag, 1);
  EXPECT_EQ(Effect[5].flag, 1);
  EXPECT_EQ(Effect[0].frame, 300);
  ASSERT_EQ(pfi::DebugLines().size(), 300u);
  EXPECT_EQ(pfi::DebugLines()[0], "Effect設定エラー");
}

TEST_F(EffectStepTest, StageStartAndLeavingAPlayEmptyThePoolAndEveryStore) {
  // Slots well past the first are used, so a reset that clears only the start of a store is
  // noticed. The frame of 40 and the x of 5 show that whole records are reset, not just their
  // flags.
  auto fill = [] {
    Put(599, kEffectHitSpark);
    Explosion[29].flag = 1;
    GrazeSpark[299].flag = 1;
    SpellCircle[1].flag = 1;
    PlayerHit.flag = 4;
    ItemCollected.flag = 1;
    StageClear = EffectRequest{.flag = 1, .frame = 40};
    KikaFlash.flag = 1;
    BarrierFlash.flag = -50;
    BarrierShatter = EffectRequest{.flag = 1, .x = 5};
    StageTitle.flag = 1;
  };
  // StageTitle is left out, because a stage start empties it and then requests the new title; each
  // caller checks it separately.
  auto empty = [] {
    return Effect[599].flag == 0 && Explosion[29].flag == 0 && GrazeSpark[299].flag == 0 &&
           SpellCircle[1].flag == 0 && PlayerHit.flag == 0 && ItemCollected.flag == 0 &&
           StageClear.flag == 0 && StageClear.frame == 0 && KikaFlash.flag == 0 &&
           BarrierFlash.flag == 0 && BarrierShatter.flag == 0 && BarrierShatter.x == 0;
  };
  fill();
  ResultStep(203);
  EXPECT_TRUE(empty()) << "leaving a play";
  EXPECT_EQ(StageTitle.flag, 0);
  fill();
  StartStage();
  EXPECT_TRUE(empty()) << "stage start";
  EXPECT_EQ(StageTitle.flag, 1) << "the new stage's title is the one request left";
}

}  // namespace

namespace {

TEST(EffectTables, TheStartUpBuilderFillsTheTintsAndTheShatterPieces) {
  // Other tests build the tables too, so they are zeroed first: the values below can only come
  // from this call.
  std::memset(EffectColour, 0, sizeof EffectColour);
  std::memset(ShatterOffset, 0, sizeof ShatterOffset);
  BuildTables();
  // Each row holds a colour index followed by its three channel values.
  const int rows[][4] = {{0, 255, 128, 128}, {7, 128, 192, 255}, {11, 255, 128, 192}};
  for (const auto& r : rows) {
    EXPECT_EQ(EffectColour[r[0]][0], r[1]) << r[0];
    EXPECT_EQ(EffectColour[r[0]][1], r[2]) << r[0];
    EXPECT_EQ(EffectColour[r[0]][2], r[3]) << r[0];
  }
  EXPECT_EQ(ShatterOffset[0][0], -76);
  EXPECT_EQ(ShatterOffset[7][1], -85);
  EXPECT_EQ(ShatterOffset[11][0], 26);
  EXPECT_EQ(ShatterOffset[11][1], 29);
}

}  // namespace
