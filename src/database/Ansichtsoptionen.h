// Quick entry and the view options of the runner grid: "vereinfachte Dateneingabe" hides the
// columns not needed while typing registrations in, widens name and club and moves the age
// class to the right; the other boxes switch the current-row highlight and the alternating
// row colours. Each handler runs whenever its box changes, also when the program sets it.
#pragma once

class FormZarvento;

void CheckAutoHinzufuegen_Click(FormZarvento& f);
void CheckNoHighlight_Click(FormZarvento& f);
void CheckFarbeDatenzeile_Click(FormZarvento& f);

// Alternating row colours of the grid.
inline constexpr int FarbeZeileHell = 0xF0FFFF;
inline constexpr int FarbeZeileBlau = 0xFFFAFA;
inline constexpr int FarbeFensterHintergrund = int(0x80000005u);

void verbindeAnsichtsoptionen(FormZarvento& f);
