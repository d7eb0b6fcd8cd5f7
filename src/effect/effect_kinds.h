// The table of effect kinds and the helpers shared by the effect files.
#pragma once

#include "core/angles.h"
#include "effect/effect.h"

// A cell number clamped into a sheet of `cells` cells: a boss with more attacks than
// the barrier sheet has cells still shows a picture.
int ClampCell(int cell, int cells);

// The picture of cell `colour` of a 13-cell sheet coloured by an enemy or a bullet,
// or kPfFail for a colour outside the sheet: the effect is made and lives as usual
// (its slot, its random draws, its frames) but has nothing to show.
int ColourCell(const int* sheet, int colour);

// One row per kind. A new effect takes its picture and blend, then its creator fills
// the rest from the request it serves; `i` tells the effects of one request apart
// (the barrier's pieces, the final sparks, a burst's number). The creator may move
// the request: a burst's flash leaves it at the point its sparks start from.
//
// Every random value of an effect comes from the game's one generator, so the order
// of the draws is part of every later random event of a play and must not change. A
// creator draws in the order of the effect's fields: alpha, colour, position, angle,
// speed, scale; the update then draws in the order of its rule. The barrier pieces
// draw x, y, angle, speed; a burst's flash draws its angle's spread before its
// distance. An effect that gets no slot draws nothing.
struct EffectKindRecord {
  EffectKindId kind;  // its own index in EffectKind
  int (*picture)(const EffectRequest& r, int i);
  EffectBlend blend;
  void (*make)(EffectRecord& e, EffectRequest& r, int i);
  // One frame of the kind's rule, with d the new frame; true when the effect is over.
  bool (*update)(EffectRecord& e, int d);
};
extern const EffectKindRecord EffectKind[kEffectKinds];

// A new effect of `kind` for request r in the first free slot, or nullptr when the
// pool is full (the request is served all the same).
EffectRecord* NewEffect(EffectKindId kind, EffectRequest& r, int i = 0);
