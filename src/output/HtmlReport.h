// "Anzeige": the runner grid as an HTML page in the work folder's report/report.htm, shown in
// the browser.
#pragma once

#include <QString>

class FormZarvento;

QString HtmlReportPfad();
// The heading: race name, ", Ergebnisliste vom " and today's date.
QString HtmlReportÜberschrift(const QString& nameLauf);
// Writes the page and, when it was written, opens it through the desktop. True when written.
bool HtmlReportErzeugen(FormZarvento& f);
