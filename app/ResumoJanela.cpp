/*
 * Builds the report as rich text: the escaped line of totals, then a table whose first row, from
 * tabela(true), is drawn as headings.
 */
#include "ResumoJanela.h"

QString resumoParaCaixa(const ResumoExecucao &resumo)
{
    QString html = QStringLiteral("<p>%1</p>").arg(resumo.linhaDeTotais().toHtmlEscaped());
    // A run without sources gives the paragraph alone.
    if (resumo.fontes.empty())
        return html;
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\">");
    const QList<QStringList> linhas = resumo.tabela(true);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        html += QStringLiteral("<tr>");
        for (qsizetype j = 0; j < linhas[i].size(); ++j) {
            // The heading row bold; counts to the right, under their headings; no cell broken
            // over two lines.
            const QString celula = i == 0 ? QStringLiteral("th") : QStringLiteral("td");
            const QString alinhamento = j == 0 ? QStringLiteral("left") : QStringLiteral("right");
            // Escape first, then replace the spaces: the other way round, the ampersand of the
            // space entity would be escaped too. One arg call takes all three texts, so a %1
            // inside a cell stays as it is.
            html += QStringLiteral("<%1 align=\"%2\">%3</%1>")
                        .arg(celula, alinhamento,
                             linhas[i][j].toHtmlEscaped().replace(QLatin1Char(' '),
                                                                  QStringLiteral("&nbsp;")));
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}
