#include "Opcoes.h"

#include "settings/Alias.h"
#include "rebuild/Recusas.h"

#include <QCommandLineParser>
#include <QCoreApplication>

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
    "Código de saída: 0 nada falta (verificar) ou recuperação feita; 1 a verificação achou\n"
    "linhas faltando; 2 erro de uso; 3 erro do banco de dados ou execução recusada.");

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

LinhaDeComando recusa(const QString &texto)
{
    return {std::nullopt, texto, false, 2};
}

std::optional<Fonte> fonteDoNome(const QString &nome)
{
    for (const auto &[texto, fonte] : nomesDasFontes())
        if (texto == nome)
            return fonte;
    return std::nullopt;
}

} // namespace

LinhaDeComando interpretarLinha(const QStringList &argumentos)
{
    QCommandLineParser leitor;
    leitor.setApplicationDescription(descricao);
    const QCommandLineOption ajuda = leitor.addHelpOption();
    const QCommandLineOption versao = leitor.addVersionOption();
    leitor.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("verificar ou recuperar"));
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
                                        QStringLiteral("Só os pedidos deste tipo."),
                                        QStringLiteral("tipo"));
    const QCommandLineOption tipoMvEntSai(QStringLiteral("tipo-mventsai"),
                                          QStringLiteral("Só os movimentos deste tipo (E ou S)."),
                                          QStringLiteral("tipo"));
    const QCommandLineOption baixa(QStringLiteral("baixa-em-outro"),
                                   QStringLiteral("Usa um produto baixa em outro."));
    const QCommandLineOption formato(QStringLiteral("formato"),
                                     QStringLiteral("tabela, csv ou json (tabela)."),
                                     QStringLiteral("formato"), QStringLiteral("tabela"));
    const QCommandLineOption saida(QStringLiteral("saida"),
                                   QStringLiteral("Grava o relatório neste arquivo."),
                                   QStringLiteral("arquivo"));
    const QCommandLineOption ultimas(QStringLiteral("ultimas"),
                                     QStringLiteral("historico: quantas execuções mostrar (20)."),
                                     QStringLiteral("n"), QStringLiteral("20"));
    leitor.addOptions({alias, fontes, de, ate, tipoPedido, tipoMvEntSai, baixa, formato, saida,
                       ultimas});

    if (!leitor.parse(argumentos))
        return recusa(leitor.errorText() + QStringLiteral("\nUse --help para ver as opções."));
    if (leitor.isSet(ajuda))
        return {std::nullopt, leitor.helpText(), true, 0};
    if (leitor.isSet(versao))
        return {std::nullopt,
                QCoreApplication::applicationName() + QLatin1Char(' ')
                    + QCoreApplication::applicationVersion() + QLatin1Char('\n'),
                true, 0};

    OpcoesLinha opcoes;
    const QStringList posicionais = leitor.positionalArguments();
    if (posicionais == QStringList{QStringLiteral("verificar")})
        opcoes.comando = Comando::Verificar;
    else if (posicionais == QStringList{QStringLiteral("recuperar")})
        opcoes.comando = Comando::Recuperar;
    else if (posicionais == QStringList{QStringLiteral("historico")})
        opcoes.comando = Comando::Historico;
    else
        return recusa(QStringLiteral("Informe um comando: verificar ou recuperar.\n"
                                     "Use --help para ver as opções."));

    opcoes.alias = leitor.value(alias);
    if (!leitor.isSet(fontes)) {
        for (const auto &par : nomesDasFontes())
            opcoes.fontes << par.second;
    } else {
        for (const QString &nome : leitor.value(fontes).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const auto fonte = fonteDoNome(nome.trimmed().toLower());
            if (!fonte)
                return recusa(QStringLiteral("Fonte desconhecida: \"%1\". As fontes são: pedidos, "
                                             "inicio, nfentrada, mventsai, inventario.")
                                  .arg(nome.trimmed()));
            if (!opcoes.fontes.contains(*fonte))
                opcoes.fontes << *fonte;
        }
        if (opcoes.fontes.isEmpty())
            return recusa(textoSemFonte);
    }

    EntradasExecucao &e = opcoes.entradas;
    e.periodo.dataIni = leitor.isSet(de) ? leitor.value(de) : inicioSemData;
    e.periodo.dataFim = leitor.isSet(ate) ? leitor.value(ate) : fimSemData;
    if (const auto motivo = recusaDoPeriodo(e.periodo))
        return recusa(*motivo);
    e.tipoPedido = leitor.value(tipoPedido);
    e.tipoMvEntSai = leitor.value(tipoMvEntSai);
    e.prodBaixaEmOutro = leitor.isSet(baixa);

    const QString nomeFormato = leitor.value(formato);
    if (nomeFormato == QLatin1String("tabela"))
        opcoes.formato = Formato::Tabela;
    else if (nomeFormato == QLatin1String("csv"))
        opcoes.formato = Formato::Csv;
    else if (nomeFormato == QLatin1String("json"))
        opcoes.formato = Formato::Json;
    else
        return recusa(QStringLiteral("Formato desconhecido: \"%1\". Os formatos são: tabela, csv, "
                                     "json.")
                          .arg(nomeFormato));
    opcoes.saida = leitor.value(saida);
    bool numero = false;
    opcoes.ultimas = leitor.value(ultimas).toInt(&numero);
    if (!numero || opcoes.ultimas < 1)
        return recusa(QStringLiteral("--ultimas pede um número a partir de 1."));
    return {opcoes, QString(), false, 0};
}
