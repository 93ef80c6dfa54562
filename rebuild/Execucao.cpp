#include "Execucao.h"

#include "Recuperacao.h"

Execucao::Execucao(ObjetosBanco &banco, const EntradasExecucao &e, Progresso &p, Fonte fonte)
    : db(banco), entradas(e), progresso(p)
{
    resumo.fonte = fonte;
}

Execucao::~Execucao()
{
    // Left by an error or a cancel: nothing of this source stays half written.
    if (!db.dbTercelo.emTransacao())
        return;
    try {
        db.dbTercelo.rollback();
    } catch (...) {
        // The error that brought us here is the one to report.
    }
}

bool Execucao::iniciar(Consulta &selecao, const QString &status)
{
    return iniciar(selecao.vazio() ? 0 : selecao.totalLinhas(), status);
}

bool Execucao::iniciar(int linhas, const QString &status)
{
    resumo.selecionados = linhas;
    progresso.iniciarBarra(resumo.selecionados);
    progresso.definirStatus(status);
    progresso.processarMensagens();
    if (resumo.selecionados > 0)
        return true;
    progresso.barraNoMaximo();
    return false;
}

void Execucao::verificarCancelamento() const
{
    if (progresso.cancelamentoPedido())
        throw ExecucaoCancelada();
}

void Execucao::garantirTransacao()
{
    if (!db.dbTercelo.emTransacao())
        db.dbTercelo.iniciar();
}

bool Execucao::operacaoAtualizaEstoque(const QString &codOper, int cabecalhos)
{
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
    verificarCancelamento();
    progresso.cursorOcupado(true);
    garantirTransacao();
}

bool Execucao::gravarSeAusente(const LinhaMvGeral &linha)
{
    if (existeNoMvGeral(db, entradas.periodo, linha)) {
        ++resumo.jaPresentes;
        return false;
    }
    inserirNoMvGeral(db.QMvGeral, linha);
    ++resumo.inseridos;
    return true;
}

void Execucao::linhaConcluida()
{
    progresso.avancarBarra();
    progresso.cursorOcupado(false);
}

ResumoFonte Execucao::percorrer(Consulta &selecao, const std::function<LinhaMvGeral()> &linhaAtual)
{
    for (; !selecao.fim(); selecao.proximo()) {
        comecarLinha();
        gravarSeAusente(linhaAtual());
        linhaConcluida();
    }
    return concluir();
}

ResumoFonte Execucao::percorrerCabecalhos(Consulta &cabecalhos, const std::function<void()> &itens)
{
    for (; !cabecalhos.fim(); cabecalhos.proximo()) {
        verificarCancelamento();
        if (operacaoAtualizaEstoque(cabecalhos.campoTexto(QStringLiteral("CodOper"))))
            itens();
        linhaConcluida();
    }
    return concluir();
}

ResumoFonte Execucao::concluir()
{
    if (db.dbTercelo.emTransacao())
        db.dbTercelo.commit();
    return resumo;
}
