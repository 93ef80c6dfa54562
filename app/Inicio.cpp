#include "Inicio.h"

#include "settings/Alias.h"
#include "settings/LocalDiario.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

std::unique_ptr<TRecMovimentacao> abrirJanela(Caixas &caixas,
                                              const std::function<void()> &configurarConexao)
{
    if (arquivoAliases().isEmpty() && !QFileInfo::exists(caminhoBancoEmbutido())) {
        configurarConexao();
        return nullptr;
    }
    try {
        auto janela = std::make_unique<TRecMovimentacao>(resolverAlias());
        janela->definirDiario(arquivoDoDiario());
        return janela;
    } catch (const std::exception &erro) {
        if (caixas.erroDePartida(nullptr, QString::fromUtf8(erro.what())))
            configurarConexao();
        return nullptr;
    }
}

bool iniciarConfiguracaoDeConexao()
{
    const QString nome = QStringLiteral("recmov-conexao");
    const QDir aqui(QCoreApplication::applicationDirPath());
    // Installed beside this program; in the build tree, in its own folder.
    for (const QString &caminho : {aqui.filePath(nome), aqui.filePath(QStringLiteral("../conexao/") + nome)})
        if (QFileInfo(caminho).isExecutable())
            return QProcess::startDetached(caminho, {});
    const QString noPath = QStandardPaths::findExecutable(nome);
    return !noPath.isEmpty() && QProcess::startDetached(noPath, {});
}
