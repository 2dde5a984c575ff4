// The clipboard watch: while "Text aus Zwischenablage" is ticked the clipboard is looked at every
// 300 ms, and every new text found there goes into the name search box, which searches at once.
#pragma once

#include <QString>
#include <optional>

class FormZarvento;

// The text a look at the clipboard puts into the name box: the clipboard's text without
// leading and trailing blanks (line breaks and tabs stay), when it differs from the text taken
// last; nothing otherwise.
std::optional<QString> NeuerZwischenablageText(const QString& zwischenablage, const QString& zuletzt);

void chkClipboard_Click(FormZarvento& f);
// One look at the clipboard (the timer's tick).
void TimerZwischenablage_Timer(FormZarvento& f);

void verbindeZwischenablage(FormZarvento& f);
