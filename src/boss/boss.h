// The boss.
#pragma once

void BossStep();
