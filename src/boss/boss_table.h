// The boss attack table.
#pragma once

void FillBossTable();
