// A fresh database of the stock system's schema with the program's connection and statement
// objects on it, the rows a test writes into it, the rebuilds run on it as a run runs them,
// and the ledger read back.
#pragma once

#include "Cenario.h"
#include "GravadorProgresso.h"
#include "rebuild/Recuperacao.h"
#include "tests/support/BancoTeste.h"

#include <QList>
#include <QStringList>
#include <utility>

// The period every test uses unless its case is about the period: the whole of 2003.
EntradasExecucao entradas2003(const QString &tipoPedido = {}, const QString &tipoMvEntSai = {},
                              bool prodBaixaEmOutro = false);

class BancoRecuperacao {
public:
    // On a database of today's schema, or of the legacy flavour (BancoTeste::Conteudo::Legado).
    // conjunto: the database's character set on Firebird (BancoTeste's default when empty).
    // segundosDeResposta: the alias's read timeout of the connection.
    explicit BancoRecuperacao(BancoTeste::Conteudo conteudo = BancoTeste::Conteudo::Esquema,
                              const QString &conjunto = {},
                              int segundosDeResposta = ConfigAlias().tempoLimiteResposta);

    BancoTeste banco;
    ObjetosBanco db;
    GravadorProgresso progresso;

    // Plain SQL text (DDL too), executed at once without preparing it.
    void sql(const QString &texto);
    // One row; QString binds as text, a number as a number, a "yyyy-MM-dd[ hh:mm:ss]" text of
    // a column named in datas as a date-time, an invalid QVariant leaves the column null.
    void inserir(const QString &tabela, const QList<std::pair<QString, QVariant>> &colunas,
                 const QStringList &datas = {});

    void gravar(const Cenario::Operacao &operacao);
    void gravar(const Cenario::Produto &produto);
    void gravar(const Cenario::Pedido &pedido);
    void gravar(const Cenario::ItemPedido &item);
    void gravar(const Cenario::InicioEstoque &inicio);
    void gravar(const Cenario::NotaEntrada &nota);
    void gravar(const Cenario::ItemNota &item);
    void gravar(const Cenario::Movimento &movimento);
    void gravar(const Cenario::Inventario &inventario);
    void gravar(const Cenario::MvGeral &linha);

    // One rebuild as a run calls it: the operations table is (re)opened first.
    ResumoFonte recuperar(RotinaRecuperacao rotina,
                          const EntradasExecucao &entradas = entradas2003());
    // Every source in the fixed order, as the run's dispatcher calls them; an error ends it.
    QList<ResumoFonte> recuperarTudo(const EntradasExecucao &entradas = entradas2003());

    // The ledger ordered by its key, one text per row: the eleven columns the rebuilds write,
    // "|" between them, dates as "dd/mm/yyyy" (with the time of day when not midnight),
    // numbers as the data layer reads them as text, a null as nothing.
    QStringList mvGeral();
    // The same as a second connection sees it: only what is committed.
    QStringList mvGeralConfirmado();
    // Any selection, rendered the same way.
    QStringList consultar(const QString &select);
};
