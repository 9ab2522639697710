// The 3D view in the form's widget3D: its placement, its controls, its item
// list and the three zoom sliders.
#include "MainTIDLOX.h"

#include "DataViewer.h"
#include "SharedConstants.h"
#include "WorkAside.h"
#include "ui_MainTIDLOX.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QtDataVisualization/Q3DScatter>

using QtDataVisualization::Q3DScatter;

std::unique_ptr<Q3DScatter> MainTIDLOX::newGraph()
{
    auto graph = std::make_unique<Q3DScatter>();
    WorkAside::letWindowsPaint();
    return graph;
}

bool MainTIDLOX::initializeViewer(std::unique_ptr<Q3DScatter> made)
{
    Q3DScatter *graph = made.release();
    elements.deleteWidget(ui->widget3D);
    // The container owns the graph until the viewer takes it over.
    QWidget *container = QWidget::createWindowContainer(graph);
    if (!graph->hasContext()) {
        support.msgError(UserMsg.noOpenGL);
        delete container;
        return true;
    }
    container->setFocusPolicy(Qt::StrongFocus);
    auto *box = new QHBoxLayout(ui->widget3D);
    box->addWidget(container, 1);
    viewer = new DataViewer(graph);
    // The sliders stay where the last project left them: the new viewer
    // zooms from there (HSlider_Y zooms the depth axis, HSlider_Z the vertical).
    viewer->setSliderValues(ui->HSlider_X->value(), ui->HSlider_Z->value(), ui->HSlider_Y->value());
    connectViewerControls();
    return false;
}

void MainTIDLOX::connectViewerControls()
{
    connect(ui->btnViewer_AdjustSize, &QPushButton::clicked, viewer, &DataViewer::on_btnVisorAdjustSize_clicked);
    connect(ui->btnViewer_ViewFront, &QPushButton::clicked, viewer, &DataViewer::on_btnVisorViewFront_clicked);
    connect(ui->btnViewer_ViewBack, &QPushButton::clicked, viewer, &DataViewer::on_btnVisorViewBack_clicked);
    connect(ui->btnViewer_ViewTop, &QPushButton::clicked, viewer, &DataViewer::on_btnVisorViewTop_clicked);
    connect(ui->btnViewer_ViewBottom, &QPushButton::clicked, viewer, &DataViewer::on_btnVisorViewBottom_clicked);
    connect(ui->btnViewer_ViewInlet, &QPushButton::clicked, viewer, &DataViewer::on_btnVisorViewInlet_clicked);
    connect(ui->btnViewer_ViewOutlet, &QPushButton::clicked, viewer, &DataViewer::on_btnVisorViewOutlet_clicked);
    connect(ui->btnViewer_Info, &QPushButton::clicked, viewer, &DataViewer::on_btnVisorInfo_clicked);
    connect(ui->lst_ViewerItems, &QListWidget::itemPressed, viewer, &DataViewer::on_lstVisorItems_itemPressed);
    connect(ui->lst_ViewerItems, &QListWidget::itemChanged, viewer, &DataViewer::on_lstVisorItems_itemChanged);
}

void MainTIDLOX::setLstViewerItem(const QString &name)
{
    auto *entry = new QListWidgetItem(name, ui->lst_ViewerItems);
    // Only the viewer's press handler toggles the tick: a press on the box
    // itself would otherwise toggle it twice.
    entry->setFlags(entry->flags() & ~Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Checked);
}

// Each slider zooms the graph axis that shows the flume coordinate of its
// letter: the graph's vertical axis is the flume's z, its depth the flume's y.

void MainTIDLOX::on_HSlider_X_valueChanged(int value)
{
    if (viewer)
        viewer->zoomViewerX(value);
}

void MainTIDLOX::on_HSlider_Y_valueChanged(int value)
{
    if (viewer)
        viewer->zoomViewerZ(value);
}

void MainTIDLOX::on_HSlider_Z_valueChanged(int value)
{
    if (viewer)
        viewer->zoomViewerY(value);
}
