#include "ObjetosBanco.h"

#include "FontesConjunto.h"
#include "TabelasMovimento.h"

namespace {

// The statements name the stock tables alone: only their names decide how a name is written
// (NomesDoBanco.h), whatever other tables and views the database shows.
ConfigAlias dasTabelasDoEstoque(ConfigAlias config)
{
    config.tabelasDosComandos = Tabelas::lidasPorUmaExecucao();
    return config;
}

} // namespace

ObjetosBanco::ObjetosBanco(const ConfigAlias &config)
    : dbTercelo(dasTabelasDoEstoque(config)),
      MvGeral(dbTercelo), PedidoC(dbTercelo), PedidoI(dbTercelo), IniciEst(dbTercelo),
      NFEntrC(dbTercelo), NFEntrI(dbTercelo), MvEntSai(dbTercelo), Inventa(dbTercelo),
      Produto(dbTercelo, Textos::Produto()), NFSaidC(dbTercelo, Textos::NFSaidC()),
      NFSaidI(dbTercelo, Textos::NFSaidI()), ParaCad(dbTercelo, Textos::ParaCad()),
      CompProd(dbTercelo, Textos::CompProd()), QMvGeral(dbTercelo, Textos::QMvGeral()),
      QryApagaMv(dbTercelo, Textos::QryApagaMv(dbTercelo.motor())),
      QryAdicionaMvGeral(dbTercelo, Textos::QryAdicionaMvGeral()), sondaMvGeral(dbTercelo),
      CdOperc(dbTercelo, Tabelas::CdOperc)
{
    // Dates read whole to the millisecond, no finer (Dialeto::dataLida).
    const Dialeto &dialeto = dialetoDe(config.motor);
    const auto lidos = [&dialeto](QStringList colunas) {
        for (QString &coluna : colunas)
            if (Tabelas::colunaDeData(coluna) && dialeto.dataLida(coluna) != coluna)
                coluna = dialeto.dataLida(coluna) + QStringLiteral(" AS ") + coluna;
        return colunas;
    };
    IniciEst.definirCamposFixos(lidos(Tabelas::camposIniciEst()));
    // The probe is only ever asked whether it found a row.
    MvGeral.definirCamposFixos({});
    // The other sources select just the columns the rebuilds read, which keeps every fetch
    // small: an item selection runs once per header.
    const auto campos = [&lidos](std::initializer_list<const char *> nomes) {
        QStringList lista;
        for (const char *nome : nomes)
            lista << QLatin1String(nome);
        return lidos(lista);
    };
    PedidoC.definirCamposFixos(campos({"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE",
                                       "DATAPEDIDO", "CODOPER"}));
    PedidoI.definirCamposFixos(campos({"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE",
                                       "CODPROD", "CODGRADE", "QTDEUNIDPADRAO", "QUANTIDADE"}));
    NFEntrC.definirCamposFixos(campos({"CODEMPRESA", "CODFORNEC", "NUMERONF", "DT_ENTRADA",
                                       "CODOPER"}));
    NFEntrI.definirCamposFixos(campos({"CODEMPRESA", "CODFORNEC", "NUMERONF", "CODPROD",
                                       "QUANTIDADE"}));
    MvEntSai.definirCamposFixos(campos({"CODEMPRESA", "DT_MOVIMENTO", "TIPOMOV", "DOCUMENTO",
                                        "CODPROD", "QUANTIDADE"}));
    Inventa.definirCamposFixos(campos({"CODEMPRESA", "DATAINV", "CODPROD", "DOCUMENTO",
                                       "QUANTIDADE", "QUANTKARDEX"}));
    Produto.definirCamposFixos(campos({"CODPROD", "CODPRODBAIXA", "MULTDIVBAIXA",
                                       "FATORCONVBAIXA"}));
    // The sources in their stated order: when two rows give one ledger key, the same row comes
    // first on every engine and on both ways of rebuilding.
    // A product listed twice gives its first row.
    const std::pair<Consulta *, const QString *> ordenadas[] = {
        {&PedidoC, &Tabelas::PedidoC}, {&PedidoI, &Tabelas::PedidoI},   {&IniciEst, &Tabelas::IniciEst},
        {&NFEntrC, &Tabelas::NFEntrC}, {&NFEntrI, &Tabelas::NFEntrI},   {&MvEntSai, &Tabelas::MvEntSai},
        {&Inventa, &Tabelas::Inventa}, {&Produto, &Tabelas::Produto}};
    for (const auto &[consulta, tabela] : ordenadas)
        consulta->definirOrdem(ordemExata(dialeto, *tabela));
}

void ObjetosBanco::fecharResultados()
{
    for (Consulta *consulta : {&Produto, &CompProd, &MvGeral, &PedidoC, &PedidoI, &NFSaidC,
                               &NFSaidI, &NFEntrC, &NFEntrI, &MvEntSai, &ParaCad, &IniciEst})
        consulta->fechar();
    CdOperc.fechar();
    Inventa.fechar();
}

void ObjetosBanco::reconectarSePerdida()
{
    if (dbTercelo.responde())
        return;
    for (Consulta *consulta : {&MvGeral, &PedidoC, &PedidoI, &IniciEst, &NFEntrC, &NFEntrI,
                               &MvEntSai, &Inventa, &Produto, &NFSaidC, &NFSaidI, &ParaCad,
                               &CompProd, &QMvGeral, &QryApagaMv, &QryAdicionaMvGeral})
        consulta->descartarPreparadas();
    sondaMvGeral.descartarPreparadas();
    CdOperc.fechar();
    dbTercelo.reabrir();
}
