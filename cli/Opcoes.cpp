/*
 * Turns the argument list into either the options of a run or a text with an exit status.
 * interpretarLinha declares the options, parses once, then checks command, sources, period,
 * filters, format and count in that order, and the first failure ends it. Every refusal goes
 * through one lambda, which gives status 2 and the format settled right after parsing. The small
 * lookup functions translate between typed words and enum values, and the list of source names
 * serves both directions.
 */
#include "Opcoes.h"

#include "Filtros.h"
#include "settings/Alias.h"
#include "rebuild/Recusas.h"
#include "sql/Datas.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <optional>

namespace {

const QString descricao = QStringLiteral(
    "Verifica ou recupera o MvGeral pelas tabelas que geram movimentação.\n"
    "\n"
    "Comandos:\n"
    "  verificar   lista as linhas que faltam no MvGeral (e o que a opção de baixa em outro\n"
    "              produto removeria e acumularia), sem gravar nada\n"
    "  recuperar   recupera o MvGeral e mostra o resumo\n"
    "  historico   mostra as últimas execuções e verificações anotadas no diário\n"
    "\n"
    "Fontes: pedidos, inicio, nfentrada, mventsai, inventario (todas quando omitidas).\n"
    "\n"
    "Os filtros --tipo-pedido (até 2 caracteres) e --tipo-mventsai (1 caractere) valem como\n"
    "na janela: as letras passam a maiúsculas.\n"
    "\n"
    "Código de saída: 0 nada falta (verificar) ou recuperação feita; 1 a verificação achou\n"
    "linhas faltando; 2 erro de uso; 3 erro do banco de dados ou execução recusada; 4 um\n"
    "filtro de tipo não achou nenhuma linha no período; 5 outra verificação ou recuperação\n"
    "do mesmo alias está em andamento. Com --formato json, um erro também sai como um objeto\n"
    "JSON na saída padrão: {\"erro\": ..., \"status\": ...}.");

// The match is exact and case-sensitive: "Verificar" is no command and gives nullopt, which the
// caller turns into a refusal.
std::optional<Comando> comandoDoNome(const QString &nome)
{
    if (nome == u"verificar")
        return Comando::Verificar;
    if (nome == u"recuperar")
        return Comando::Recuperar;
    if (nome == u"historico")
        return Comando::Historico;
    return std::nullopt;
}

// The single list behind reading --fontes, naming a source, and the default selection. Its order
// is the order the sources get in the options when --fontes is absent. A source left out of it
// could be neither typed nor selected by default, and palavraDaFonte would return an empty string
// for it.
const QList<QPair<QString, Fonte>> &nomesDasFontes()
{
    static const QList<QPair<QString, Fonte>> nomes{
        {QStringLiteral("pedidos"), Fonte::Pedido},
        {QStringLiteral("inicio"), Fonte::IniciEst},
        {QStringLiteral("nfentrada"), Fonte::NFEntr},
        {QStringLiteral("mventsai"), Fonte::MvEntSai},
        {QStringLiteral("inventario"), Fonte::Inventario},
    };
    return nomes;
}

// Case-sensitive, and the caller does not lower the word first, so "JSON" is an unknown format
// while "PEDIDOS" is a known source.
std::optional<Formato> formatoDoNome(const QString &nome)
{
    if (nome == QLatin1String("tabela"))
        return Formato::Tabela;
    if (nome == QLatin1String("csv"))
        return Formato::Csv;
    if (nome == QLatin1String("planilha"))
        return Formato::Planilha;
    if (nome == QLatin1String("json"))
        return Formato::Json;
    return std::nullopt;
}

// Compares exactly; the caller trims and lowers the word beforehand.
std::optional<Fonte> fonteDoNome(const QString &nome)
{
    for (const auto &[texto, fonte] : nomesDasFontes())
        if (texto == nome)
            return fonte;
    return std::nullopt;
}

} // namespace

QString palavraDaFonte(Fonte fonte)
{
    for (const auto &[texto, outra] : nomesDasFontes())
        if (outra == fonte)
            return texto;
    return {};
}

// Never prints or exits by itself: help, version and refusals come back as a text with its status,
// and `opcoes` holds a value only when every check has passed.
LinhaDeComando interpretarLinha(const QStringList &argumentos)
{
    QCommandLineParser leitor;
    leitor.setApplicationDescription(descricao);
    const QCommandLineOption ajuda = leitor.addHelpOption();
    const QCommandLineOption versao = leitor.addVersionOption();
    leitor.addPositionalArgument(QStringLiteral("comando"),
                                 QStringLiteral("verificar, recuperar ou historico"));
    // With a default value declared here, value() yields aliasPadrao when the option is absent, so
    // no isSet test is needed later.
    const QCommandLineOption alias(QStringLiteral("alias"),
                                   QStringLiteral("O alias do banco de dados (Tercelo)."),
                                   QStringLiteral("nome"), aliasPadrao);
    const QCommandLineOption fontes(QStringLiteral("fontes"),
                                    QStringLiteral("As fontes, separadas por vírgula."),
                                    QStringLiteral("lista"));
    const QCommandLineOption de(QStringLiteral("de"), QStringLiteral("Início do período."),
                                QStringLiteral("dd/mm/aaaa"));
    const QCommandLineOption ate(QStringLiteral("ate"), QStringLiteral("Fim do período."),
                                 QStringLiteral("dd/mm/aaaa"));
    const QCommandLineOption tipoPedido(QStringLiteral("tipo-pedido"),
                                        QStringLiteral("Só os pedidos deste tipo (até 2 caracteres)."),
                                        QStringLiteral("tipo"));
    const QCommandLineOption tipoMvEntSai(QStringLiteral("tipo-mventsai"),
                                          QStringLiteral("Só os movimentos deste tipo (E ou S)."),
                                          QStringLiteral("tipo"));
    const QCommandLineOption baixa(QStringLiteral("baixa-em-outro"),
                                   QStringLiteral("Usa um produto baixa em outro."));
    const QCommandLineOption formato(QStringLiteral("formato"),
                                     QStringLiteral("tabela, csv, planilha (CSV para planilha "
                                                    "em português: ponto e vírgula, vírgula "
                                                    "decimal) ou json (tabela)."),
                                     QStringLiteral("formato"), QStringLiteral("tabela"));
    const QCommandLineOption saida(QStringLiteral("saida"),
                                   QStringLiteral("Grava o relatório neste arquivo."),
                                   QStringLiteral("arquivo"));
    const QCommandLineOption integridade(
        QStringLiteral("integridade"),
        QStringLiteral("Antes, verifica a integridade das tabelas com o próprio banco e para se "
                       "alguma estiver danificada."));
    const QCommandLineOption ultimas(QStringLiteral("ultimas"),
                                     QStringLiteral("historico: quantas execuções mostrar (20)."),
                                     QStringLiteral("n"), QStringLiteral("20"));
    leitor.addOptions({alias, fontes, de, ate, tipoPedido, tipoMvEntSai, baixa, formato, saida,
                       integridade, ultimas});

    // The parser reads every option it knows even when another is wrong, so the format asked
    // for is known before the first refusal.
    const bool lida = leitor.parse(argumentos);
    const QString nomeFormato = leitor.value(formato);
    // Kept as an optional because two things depend on it: refusals fall back to the table format
    // when the word is unknown, while the unknown word itself is only refused near the end, after
    // the other checks.
    const std::optional<Formato> formatoPedido = formatoDoNome(nomeFormato);
    const Formato formatoDaRecusa = formatoPedido.value_or(Formato::Tabela);
    const auto recusar = [formatoDaRecusa](const QString &texto) {
        return LinhaDeComando{std::nullopt, texto, false, 2, formatoDaRecusa};
    };
    // Comes before the help and version tests, so an unknown option beside --help is refused with
    // status 2 instead of showing the help.
    if (!lida)
        return recusar(leitor.errorText() + QStringLiteral("\nUse --help para ver as opções."));
    if (leitor.isSet(ajuda))
        return {std::nullopt, leitor.helpText(), true, 0, Formato::Tabela};
    if (leitor.isSet(versao))
        return {std::nullopt,
                QCoreApplication::applicationName() + QLatin1Char(' ')
                    + QCoreApplication::applicationVersion() + QLatin1Char('\n'),
                true, 0, Formato::Tabela};

    OpcoesLinha opcoes;
    const QStringList posicionais = leitor.positionalArguments();
    const std::optional<Comando> comando =
        posicionais.isEmpty() ? std::nullopt : comandoDoNome(posicionais.first());
    // Covers both a missing command and an unknown word, since each leaves the optional empty.
    if (!comando)
        return recusar(QStringLiteral("Informe um comando: verificar, recuperar ou historico.\n"
                                     "Use --help para ver as opções."));
    // Sources are given through --fontes, so a second bare word, as in "verificar pedidos", is
    // refused rather than ignored.
    if (posicionais.size() > 1)
        return recusar(QStringLiteral("Argumento a mais depois de \"%1\": \"%2\". As opções "
                                      "começam com --.\nUse --help para ver as opções.")
                           .arg(posicionais.first(), posicionais.at(1)));
    opcoes.comando = *comando;

    opcoes.alias = leitor.value(alias);
    if (!leitor.isSet(fontes)) {
        for (const auto &par : nomesDasFontes())
            opcoes.fontes << par.second;
    } else {
        // Only commas is no source at all; a name left out between two is a slip.
        const QStringList nomes = leitor.value(fontes).split(QLatin1Char(','));
        const auto vazio = [](const QString &nome) { return nome.trimmed().isEmpty(); };
        // Tells "," from "pedidos,,inicio". The first splits into two empty names, passes this
        // test, has both skipped in the loop and ends at the empty list's refusal; the second has
        // one empty name among real ones and is refused here. An empty value splits into one empty
        // name and goes the way of ",".
        const bool soVirgulas = std::all_of(nomes.cbegin(), nomes.cend(), vazio);
        if (!soVirgulas && std::any_of(nomes.cbegin(), nomes.cend(), vazio))
            return recusar(QStringLiteral("--fontes tem um nome vazio: \"%1\". Separe as fontes "
                                          "com uma vírgula só, como em pedidos,inicio.")
                               .arg(leitor.value(fontes)));
        for (const QString &nome : nomes) {
            if (vazio(nome))
                continue;
            // Spaces and capitals are forgiven: "Pedidos, INICIO" gives the same two sources as
            // "pedidos,inicio".
            const auto fonte = fonteDoNome(nome.trimmed().toLower());
            if (!fonte)
                return recusar(QStringLiteral("Fonte desconhecida: \"%1\". As fontes são: pedidos, "
                                             "inicio, nfentrada, mventsai, inventario.")
                                  .arg(nome.trimmed()));
            // A repeated name counts once, and the sources keep the order in which they were
            // typed: "inicio,pedidos,inicio" gives inicio, then pedidos.
            if (!opcoes.fontes.contains(*fonte))
                opcoes.fontes << *fonte;
        }
        if (opcoes.fontes.isEmpty())
            return recusar(textoSemFonte);
    }

    EntradasExecucao &e = opcoes.entradas;
    // isSet decides, not emptiness: the open-ended limits stand in only when the option is absent,
    // and a given value goes as typed to the date check below.
    e.periodo.dataIni = leitor.isSet(de) ? leitor.value(de) : inicioSemData;
    e.periodo.dataFim = leitor.isSet(ate) ? leitor.value(ate) : fimSemData;
    // The window's words, then what a command line can say more: the value and the form.
    for (const auto &[opcao, texto] : {std::pair{QStringLiteral("--de"), e.periodo.dataIni},
                                       std::pair{QStringLiteral("--ate"), e.periodo.dataFim}})
        if (!Datas::lerData(texto))
            return recusar(QStringLiteral("%1 %2 \"%3\" não é uma data na forma dd/mm/aaaa (dia, "
                                          "mês e ano, por exemplo 31/01/2023).")
                               .arg(textoDataInvalida, opcao, texto));
    // Reached only when both ends have been read as dates, so a malformed date gets the message
    // that names its option and not this one.
    if (const auto motivo = recusaDoPeriodo(e.periodo))
        return recusar(*motivo);
    // Also stores the filters in `e`. An absent option reads as an empty string, which passes the
    // length check and means no filter.
    if (const auto motivo = lerFiltros(leitor.value(tipoPedido), leitor.value(tipoMvEntSai), e))
        return recusar(*motivo);
    e.prodBaixaEmOutro = leitor.isSet(baixa);

    // From here on the format is known to be valid, so the dereference below is sound.
    if (!formatoPedido)
        return recusar(QStringLiteral("Formato desconhecido: \"%1\". Os formatos são: tabela, "
                                      "csv, planilha, json.")
                           .arg(nomeFormato));
    opcoes.formato = *formatoPedido;
    opcoes.saida = leitor.value(saida);
    opcoes.integridade = leitor.isSet(integridade);
    // toInt returns 0 on a failure, and the flag tells "abc" from a typed 0, though both are
    // refused. The check runs for every command, not just historico; the default "20" passes it.
    bool numero = false;
    opcoes.ultimas = leitor.value(ultimas).toInt(&numero);
    if (!numero || opcoes.ultimas < 1)
        return recusar(QStringLiteral("--ultimas pede um número a partir de 1."));
    return {opcoes, QString(), false, 0, opcoes.formato};
}
