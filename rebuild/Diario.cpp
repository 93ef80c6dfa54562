/*
 * Turns the record of a run into one line of compact JSON at the end of a file, and reads the last
 * lines back as a table. Writer and reader share only the file and the field names:
 * tabelaDoDiario() looks up by text what RegistroDiario::json() put there, so a name changed on
 * one side must change on the other. A field that a line lacks reads as empty text or zero, and
 * the line still gives a full row.
 */
#include "Diario.h"

#include "TabelaPrevisao.h"
#include "plataforma/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <deque>

namespace {

QJsonObject figurasJson(const ResumoFonte &f)
{
    return {{QStringLiteral("fonte"), nomeDaFonte(f.fonte)},
            {QStringLiteral("lidas"), f.selecionados},
            {QStringLiteral("inseridas"), f.inseridos},
            {QStringLiteral("jaPresentes"), f.jaPresentes},
            {QStringLiteral("acumuladas"), f.acumulados},
            {QStringLiteral("removidas"), f.removidos},
            {QStringLiteral("ignoradas"), f.ignorados()}};
}

// Adds one figure over the sources of a line: with "inseridas" 3 in one source and 5 in another it
// gives 8. A line without sources, or a source without the field, adds 0.
int soma(const QJsonObject &linha, const QString &campo)
{
    int total = 0;
    for (const QJsonValue &fonte : linha.value(QStringLiteral("fontes")).toArray())
        total += fonte.toObject().value(campo).toInt();
    return total;
}

} // namespace

QJsonObject RegistroDiario::json() const
{
    QJsonArray pedidas;
    for (Fonte f : fontes)
        pedidas.append(nomeDaFonte(f));
    QJsonArray figuras;
    for (const ResumoFonte &f : resumo.fontes)
        figuras.append(figurasJson(f));
    // "fontes" appears at two levels: inside "entradas" it lists the names asked for, at the top
    // the figures per source. The time is divided by 1000.0 to keep the fraction: 1534 ms is kept
    // as 1.534.
    QJsonObject linha{
        {QStringLiteral("quando"), quando.toString(Qt::ISODateWithMs)},
        {QStringLiteral("usuario"), usuario},
        {QStringLiteral("programa"), programa},
        {QStringLiteral("comando"), verificacao ? QStringLiteral("verificar")
                                                : QStringLiteral("recuperar")},
        {QStringLiteral("alias"), alias},
        {QStringLiteral("banco"), banco},
        {QStringLiteral("entradas"),
         QJsonObject{{QStringLiteral("fontes"), pedidas},
                     {QStringLiteral("de"), entradas.periodo.dataIni},
                     {QStringLiteral("ate"), entradas.periodo.dataFim},
                     {QStringLiteral("tipoPedido"), entradas.tipoPedido},
                     {QStringLiteral("tipoMvEntSai"), entradas.tipoMvEntSai},
                     {QStringLiteral("baixaEmOutro"), entradas.prodBaixaEmOutro}}},
        {QStringLiteral("fontes"), figuras},
        {QStringLiteral("resultado"), resultado},
        {QStringLiteral("segundos"), milissegundos / 1000.0},
    };
    // The key exists only when a source was stopped, so its presence alone tells a stopped run
    // from a finished one.
    if (resumo.interrompida)
        linha.insert(QStringLiteral("desfeita"), nomeDaFonte(*resumo.interrompida));
    // tabelaDoDiario() tests for the presence of this key, so an empty message must not write it:
    // the result would end in a bare colon.
    if (!erro.isEmpty())
        linha.insert(QStringLiteral("erro"), erro);
    return linha;
}

std::optional<QString> anotarNoDiario(const QString &arquivo, const RegistroDiario &registro)
{
    const QString pasta = QFileInfo(arquivo).path();
    if (!Plataforma::criarPastaDoDono(pasta))
        return QStringLiteral("a pasta \"%1\" não pôde ser criada").arg(QDir::toNativeSeparators(pasta));
    QFile diario(arquivo);
    if (!diario.open(QIODevice::WriteOnly | QIODevice::Append))
        return diario.errorString();
    // Comes after open(), which creates a missing file, and before the write, so that the file is
    // restricted to its owner before the line goes in.
    Plataforma::criarArquivoDoDono(arquivo);
    // Compact JSON has no line breaks of its own and escapes those inside texts, so even an error
    // message of several lines stays on one line of the file. ultimasDoDiario() reads line by line
    // and depends on that.
    const QByteArray linha = QJsonDocument(registro.json()).toJson(QJsonDocument::Compact) + '\n';
    // The file is buffered: a write can be accepted in full and still fail on its way to the disk,
    // which only flush() reports.
    if (diario.write(linha) != linha.size() || !diario.flush())
        return diario.errorString();
    return std::nullopt;
}

std::vector<QJsonObject> ultimasDoDiario(const QString &arquivo, int quantos)
{
    QFile diario(arquivo);
    if (!diario.open(QIODevice::ReadOnly))
        return {};
    std::deque<QJsonObject> ultimas;
    while (!diario.atEnd()) {
        // A line cut short does not parse and gives a document that is no object, so it is skipped
        // and the lines after it are still read.
        const QJsonDocument documento = QJsonDocument::fromJson(diario.readLine());
        if (!documento.isObject())
            continue;
        ultimas.push_back(documento.object());
        // Keeps a sliding window, so memory grows with quantos and not with the journal. With
        // quantos 2 and lines a, b, c, the third makes three, a is dropped, and b, c remain in
        // file order. With 0 nothing stays.
        if (int(ultimas.size()) > quantos)
            ultimas.pop_front();
    }
    return {ultimas.begin(), ultimas.end()};
}

QList<QStringList> tabelaDoDiario(const std::vector<QJsonObject> &linhas)
{
    QList<QStringList> tabela{{QStringLiteral("Quando"), QStringLiteral("Usuário"),
                               QStringLiteral("Programa"), QStringLiteral("Comando"),
                               QStringLiteral("Alias"), QStringLiteral("Período"),
                               QStringLiteral("Fontes"), QStringLiteral("Inseridas"),
                               QStringLiteral("Removidas"), QStringLiteral("Acumuladas"),
                               QStringLiteral("Resultado"), QStringLiteral("Tempo")}};
    // Thousands take a point and decimals a comma: 1234 shows as "1.234", 1.534 seconds as "1,5
    // s".
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (const QJsonObject &l : linhas) {
        const QJsonObject e = l.value(QStringLiteral("entradas")).toObject();
        QStringList fontes;
        for (const QJsonValue &f : e.value(QStringLiteral("fontes")).toArray())
            fontes << f.toString();
        // A check wrote nothing: its figures are what a run would do.
        const bool verificacao = l.value(QStringLiteral("comando")).toString()
                                 == QLatin1String("verificar");
        const auto figura = [&](const char *campo, const char *aFazer) {
            const QString n = brasil.toString(soma(l, QString::fromLatin1(campo)));
            return verificacao ? n + QLatin1Char(' ') + QLatin1String(aFazer) : n;
        };
        // Only the first line of the error is taken, since a line break inside a cell would break
        // the row; the journal keeps the whole message.
        QString resultado = l.value(QStringLiteral("resultado")).toString();
        if (l.contains(QStringLiteral("erro")))
            resultado += QStringLiteral(": ") + l.value(QStringLiteral("erro")).toString()
                                                     .section(QLatin1Char('\n'), 0, 0);
        // The cells follow the heading's order, one for each of its twelve titles. A start time
        // that cannot be read leaves its cell empty.
        tabela << QStringList{
            QDateTime::fromString(l.value(QStringLiteral("quando")).toString(), Qt::ISODateWithMs)
                .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            l.value(QStringLiteral("usuario")).toString(),
            l.value(QStringLiteral("programa")).toString(),
            l.value(QStringLiteral("comando")).toString(),
            l.value(QStringLiteral("alias")).toString(),
            QStringLiteral("%1 a %2").arg(e.value(QStringLiteral("de")).toString(),
                                          e.value(QStringLiteral("ate")).toString()),
            fontes.join(QStringLiteral(", ")),
            figura("inseridas", "a inserir"),
            figura("removidas", "a remover"),
            figura("acumuladas", "a acumular"),
            resultado,
            brasil.toString(l.value(QStringLiteral("segundos")).toDouble(), 'f', 1)
                + QStringLiteral(" s")};
    }
    return tabela;
}

QList<bool> colunasDeFiguras()
{
    // "Inseridas", "Removidas", "Acumuladas" and "Tempo".
    QList<bool> figuras(12, false);
    // Places count from 0 in the heading of tabelaDoDiario(). A column added or moved there must
    // change these numbers and the size 12 as well.
    figuras[7] = figuras[8] = figuras[9] = figuras[11] = true;
    return figuras;
}

QString diarioVazio() { return QStringLiteral("Nenhuma execução anotada no diário."); }

QString textoDoDiario(const std::vector<QJsonObject> &linhas)
{
    if (linhas.empty())
        return diarioVazio() + QLatin1Char('\n');
    return textoAlinhado(tabelaDoDiario(linhas), colunasDeFiguras());
}
