-- Businesses, profiles, staff and terminals. Ids are text: user ids come from sign-in, the rest are UUIDs
-- made by the backend unless the device sends its own.

create table if not exists tipos_negocio (
  id_tipo_negocio text primary key default gen_random_uuid()::text,
  nombre text
);

create table if not exists profiles (
  id text primary key,
  email text,
  display_name text,
  telefono text,
  rol text default 'cliente',
  id_negocio text,
  created_at timestamptz not null default now()
);

create table if not exists negocios (
  id text primary key default gen_random_uuid()::text,
  nombre text not null default '',
  direccion text,
  telefono text,
  url_logo text,
  url_portada text,
  latitud double precision,
  longitud double precision,
  id_profile text references profiles (id) on update cascade,
  id_tipo_negocio text references tipos_negocio (id_tipo_negocio),
  tarifa_envio_base numeric,
  tarifa_envio_llevar numeric,
  tarifa_km numeric,
  estado_suscripcion text,
  bloqueado boolean not null default false,
  onboarding_completado boolean not null default false,
  b2c_habilitado boolean not null default false,
  b2c_domicilio_habilitado boolean not null default false,
  b2c_recoger_habilitado boolean not null default false,
  b2c_margen_recoger_minutos integer,
  envio_gratis_minimo numeric,
  b2c_anticipo_pedido_obligatorio boolean not null default false,
  b2c_anticipo_pedido_monto_minimo numeric,
  b2c_anticipo_recoger_obligatorio boolean not null default false,
  b2c_porcentaje_anticipo_pedido numeric,
  intervalo_reserva_minutos integer,
  capacidad_simultanea_reserva integer,
  demanda_actual text default 'baja',
  transferencia_activa boolean not null default false,
  transferencia_banco text,
  transferencia_cuenta_clabe text,
  transferencia_beneficiario text,
  transferencia_instrucciones text,
  porcentaje_anticipo_reserva numeric,
  anticipo_reserva_obligatorio boolean not null default false,
  reservas_mesa_b2c_activas boolean not null default false,
  anticipo_reserva_mesa numeric,
  duracion_reserva_mesa_minutos integer,
  minutos_aviso_reserva_mesa integer,
  fidelidad_activa boolean not null default false,
  fidelidad_porcentaje_acumulacion numeric,
  fidelidad_valor_punto numeric,
  fidelidad_vencimiento_meses integer,
  fidelidad_minimo_puntos_canje integer,
  configuracion_modulos jsonb not null default '{}'::jsonb,
  deuda_plataforma numeric not null default 0,
  limite_deuda numeric,
  markup_acumulado_ciclo numeric not null default 0,
  monto_suscripcion_mensual numeric,
  pedidos_b2c_ciclo integer not null default 0,
  suscripcion_pos_activa boolean not null default true,
  ciclo_suscripcion_inicio timestamptz,
  ciclo_suscripcion_fin timestamptz,
  created_at timestamptz not null default now()
);

do $$
begin
  if not exists (select 1 from pg_constraint where conname = 'profiles_id_negocio_fkey') then
    alter table profiles add constraint profiles_id_negocio_fkey
      foreign key (id_negocio) references negocios (id) on delete set null;
  end if;
end
$$;

create table if not exists empleados_negocio (
  id text not null references profiles (id) on update cascade on delete cascade,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre_pos text,
  telefono text,
  rol text,
  roles text[] not null default '{}',
  -- PINs are kept as bcrypt hashes; tiene_pin_* tell the client whether one is set.
  pin_acceso text,
  pin_erp text,
  tiene_pin_acceso boolean generated always as (pin_acceso is not null) stored,
  tiene_pin_erp boolean generated always as (pin_erp is not null) stored,
  offline_pin_verifier text,
  acceso_erp boolean not null default false,
  hora_inicio time,
  hora_fin time,
  restringir_fuera_horario boolean not null default false,
  estado_acceso text not null default 'activo',
  creado_en timestamptz not null default now(),
  filtro_kds jsonb,
  impresora jsonb,
  sueldo_base numeric,
  periodo_pago text,
  id_grupo text,
  tope_retencion numeric,
  puede_crear_pedidos_domicilio boolean not null default false,
  puede_recibir_notificaciones_app boolean not null default false,
  dias_laborales integer[],
  tolerancia_minutos integer,
  token_qr_asistencia text,
  huella_template text,
  control_asistencia_activo boolean not null default false,
  saldo_sueldo_pendiente numeric not null default 0,
  ultima_fecha_corte_devengada date,
  id_checador_externo text,
  bono_puntualidad_activo boolean not null default false,
  bono_puntualidad_monto numeric,
  descuento_prestamo_semanal numeric,
  primary key (id, id_negocio)
);

create table if not exists terminales_negocio (
  id text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text,
  tipo_terminal text not null default 'pos' check (tipo_terminal in ('pos', 'kds', 'autoservicio')),
  revocada boolean not null default false,
  ultimo_uso_en timestamptz,
  creado_en timestamptz not null default now(),
  id_estacion text,
  firebase_uid_terminal text unique,
  creado_por text
);

create table if not exists configuracion_plataforma (
  id integer primary key,
  tarifa_envio_default numeric not null default 35
);
insert into configuracion_plataforma (id) values (1) on conflict do nothing;

create table if not exists configuraciones_globales (
  clave text primary key,
  valor text
);

create table if not exists versiones_app (
  id text primary key default gen_random_uuid()::text,
  plataforma text not null,
  version text not null,
  build_number integer not null,
  download_url text,
  notas_version text,
  es_obligatoria boolean not null default true,
  tamano_bytes bigint,
  hash_sha256 text,
  version_minima_updater text,
  creado_en timestamptz not null default now(),
  activo boolean not null default true
);

create table if not exists registro_actividad (
  id_registro text primary key default gen_random_uuid()::text,
  id_negocio text references negocios (id) on delete cascade,
  tipo_evento text,
  titulo text,
  descripcion text,
  monto numeric,
  folio text,
  id_venta text,
  id_corte text,
  id_usuario_solicitante text,
  nombre_solicitante text,
  rol_solicitante text,
  id_admin_autorizador text,
  nombre_admin_autorizador text,
  metodo_autorizacion text,
  estado text,
  detalles_json jsonb,
  creado_en timestamptz not null default now()
);

create table if not exists reportes_diagnostico (
  id text primary key default gen_random_uuid()::text,
  id_negocio text,
  id_usuario text,
  tipo text,
  descripcion text,
  breadcrumbs jsonb,
  plataforma text,
  version_app text,
  creado_en timestamp not null default localtimestamp
);
