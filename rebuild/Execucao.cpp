/*
 * Carries one source of a rebuild from its first status text to its commit, while the caller
 * supplies the rows. A row passes through comecarLinha(), gravarSeAusente() and linhaConcluida(),
 * which percorrer() strings together; the counts gather in resumo, which concluir() returns.
 * Writes and the commit go through esperandoOutroPrograma(), so that another program's lock delays
 * the source instead of ending it at once. Without a call to concluir() the destructor takes the
 * work for abandoned and rolls it back.
 */
#include "Execucao.h"

#include "Recuperacao.h"
#include "sql/Datas.h"
#include "sql/EsperaBloqueio.h"
#include "sql/Erros.h"


Execucao::Execucao(ObjetosBanco &banco, const EntradasExecucao &e, Progresso &p, Fonte fonte)
    : db(banco), entradas(e), progresso(p)
{
    resumo.fonte = fonte;
}

// In a finished run the commit came first and there is nothing left to undo. In a check that
// fails, the rollback also takes the changes of the earlier sources, as they share one
// transaction.
Execucao::~Execucao()
{
    // Left by an error or a cancel: nothing of this source stays half written. A check that
    // ended well leaves its transaction to whoever runs the check.
    if (!(m_concluida && entradas.verificacao))
        db.dbTercelo.rollbackSemFalhar();
}

bool Execucao::iniciar(Consulta &selecao, const QString &status)
{
    return iniciar(selecao.vazio() ? 0 : selecao.totalLinhas(), status);
}

bool Execucao::iniciar(int linhas, const QString &status)
{
    resumo.selecionados = linhas;
    mostrarInicio(linhas, status);
    if (linhas > 0)
        return true;
    progresso.barraNoMaximo();
    return false;
}

void Execucao::iniciarSemTotal(const QString &status)
{
    mostrarInicio(0, status);
}

void Execucao::mostrarInicio(int maximo, const QString &status)
{
    // Kept because esperandoOutroPrograma() replaces the text while it waits and puts this one
    // back.
    m_status = entradas.verificacao ? statusDeVerificacao(status) : status;
    progresso.iniciarBarra(maximo);
    progresso.definirStatus(m_status);
    progresso.processarMensagens();
}

void Execucao::parteConcluida(int linhas)
{
    progresso.avancarBarraEm(linhas);
    progresso.processarMensagens();
    verificarCancelamento();
}

void Execucao::verificarCancelamento() const
{
    if (progresso.cancelamentoPedido())
        throw ExecucaoCancelada(bool(entradas.verificacao));
}

void Execucao::garantirTransacao()
{
    // In a check the transaction of the previous source may still be open; this source then joins
    // it.
    if (!db.dbTercelo.emTransacao())
        db.dbTercelo.iniciar();
}

bool Execucao::operacaoAtualizaEstoque(const QString &codOper, int cabecalhos)
{
    // An unknown code and a known one that does not update stock are counted apart. A caller that
    // has grouped 40 headers of one code passes 40, and the count grows by 40 in a single call.
    if (!db.CdOperc.localizar(QStringLiteral("CodOper"), codOper)) {
        resumo.operacaoDesconhecida += cabecalhos;
        return false;
    }
    if (db.CdOperc.campoTexto(QStringLiteral("AtualEst")) != QLatin1String("S")) {
        resumo.semAtualizacaoEstoque += cabecalhos;
        return false;
    }
    return true;
}

void Execucao::comecarLinha()
{
    // Checked first, so that a cancel leaves before the cursor turns busy or a transaction begins.
    verificarCancelamento();
    progresso.cursorOcupado(true);
    garantirTransacao();
}

bool Execucao::gravarSeAusente(const LinhaMvGeral &linha)
{
    return gravarSeAusente(linha, existeNoMvGeral(db, linha));
}

bool Execucao::gravarSeAusente(const LinhaMvGeral &linha, bool presente)
{
    if (presente) {
        ++resumo.jaPresentes;
        return false;
    }
    // Another program may have written the row since the probe: then it is there already.
    if (!inserirEsperando(linha)) {
        ++resumo.jaPresentes;
        return false;
    }
    ++resumo.inseridos;
    // A check gets here too, having really inserted the row in its open transaction. A later
    // source row with the same key therefore finds it and counts as present, as in a run.
    registrar(AcaoPrevista::Tipo::Inserir, linha);
    return true;
}

bool Execucao::inserirEsperando(const LinhaMvGeral &linha)
{
    // Kept outside the attempt, whose own return value says "done", not "inserted"; a repeated
    // attempt overwrites it.
    bool inseriu = false;
    esperandoOutroPrograma([&] {
        // Refused by a unique key: present when another program committed the row (the probe
        // sees it now); any other row that a unique index of the ledger holds is an error.
        inseriu = inserirNoMvGeral(db.QMvGeral, linha);
        if (!inseriu && !existeNoMvGeral(db, linha))
            throw ErroBanco(QStringLiteral("O MvGeral recusou a linha do documento \"%1\", "
                                           "produto \"%2\", de %3: um índice único da "
                                           "tabela já tem esses valores em outra linha.")
                                .arg(linha.documento, linha.codProd,
                                     Datas::paraTexto(linha.dtMovimento)));
        return true;
    });
    return inseriu;
}

void Execucao::esperandoOutroPrograma(const std::function<bool()> &tentativa)
{
    bool esperou = false;
    esperarPeloBloqueio(db.dbTercelo, tentativa, [&] {
        // Say that the run waits for that program, and let the user cancel meanwhile.
        esperou = true;
        progresso.definirStatus(textoAguardandoOutroPrograma);
        progresso.processarMensagens();
        verificarCancelamento();
    });
    if (esperou)
        progresso.definirStatus(m_status);
}

void Execucao::linhaConcluida()
{
    progresso.avancarBarra();
    progresso.cursorOcupado(false);
}

void Execucao::percorrer(Consulta &selecao, const std::function<LinhaMvGeral()> &linhaAtual)
{
    for (; !selecao.fim(); selecao.proximo()) {
        comecarLinha();
        // The selection must stay on this row until the insert is registered, since registrar()
        // may read the origin from the current row.
        gravarSeAusente(linhaAtual());
        linhaConcluida();
    }
}

void Execucao::percorrerCabecalhos(Consulta &cabecalhos, const std::function<void()> &itens)
{
    for (; !cabecalhos.fim(); cabecalhos.proximo()) {
        // No transaction begins here: itens() must begin it, as comecarLinha() does, before it
        // writes. Headers that the gate stops still advance the gauge.
        verificarCancelamento();
        if (operacaoAtualizaEstoque(cabecalhos.campoTexto(QStringLiteral("CodOper"))))
            itens();
        linhaConcluida();
    }
}

void Execucao::origemEm(const Consulta &fonte, const QString &tabela)
{
    // Only the address is kept: the result set must outlive its use here, and be on the right row
    // whenever registrar() is called.
    m_origem = &fonte;
    m_tabelaOrigem = tabela;
}

void Execucao::registrar(AcaoPrevista::Tipo tipo, const LinhaMvGeral &linha)
{
    if (!entradas.verificacao)
        return;
    AcaoPrevista acao{tipo, resumo.fonte, linha};
    // A removed row is given no origin. The origin goes into the action's own copy, so the
    // caller's row stays unchanged.
    if (tipo != AcaoPrevista::Tipo::Remover && m_origem && acao.linha.origem.isEmpty())
        acao.linha.origem = origemDaLinha(*m_origem, m_tabelaOrigem);
    entradas.verificacao(acao);
}

ResumoFonte Execucao::concluir()
{
    if (db.dbTercelo.emTransacao() && !entradas.verificacao)
        esperandoOutroPrograma([&] {
            db.dbTercelo.commit();
            return true;
        });
    // Set after the commit, so that a commit that throws still leads the destructor to roll back.
    m_concluida = true;
    return resumo;
}
