-- A customer is one person shared by the businesses that served her, and her name, phone and email belong to the
-- business that registered her (its origin). Another business that found her by phone sells to her and keeps its
-- own records of her (points, vouchers, addresses, appointments), but never rewrites the person; her wallet is the
-- platform's. A customer whose origin is gone (or from before origins were kept) is changed by the businesses that
-- served her, as before.

alter table clientes add column if not exists id_negocio_origen text references negocios (id) on delete set null;
update clientes c
   set id_negocio_origen = (select l.id_negocio from clientes_negocio l where l.id_cliente = c.id
                             order by l.vinculado_en, l.id_negocio limit 1)
 where c.id_negocio_origen is null;

-- A customer registered through the API belongs, in origin, to the business of the token that registered her.
create or replace function korvel_private.fn_lp_cliente_origen() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if korvel_private.rol_api() in ('anon', 'authenticated') then
    new.id_negocio_origen := (select n.id from negocios n
                               where n.id = nullif(korvel_private.fn_lp_jwt_claims() ->> 'id_negocio', ''));
  end if;
  return new;
end
$$;
drop trigger if exists clientes_origen on clientes;
create trigger clientes_origen before insert on clientes
  for each row execute function korvel_private.fn_lp_cliente_origen();

create or replace function korvel_private.es_origen_del_cliente(p_id_negocio_origen text) returns boolean
language sql stable as $$
  select korvel_private.rol_api() not in ('anon', 'authenticated') or p_id_negocio_origen is null
      or p_id_negocio_origen = any (korvel_private.negocios_del_llamante())
$$;
grant execute on function korvel_private.es_origen_del_cliente(text) to authenticated, service_role;

create or replace function korvel_private.fn_lp_persona_del_cliente() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if korvel_private.rol_api() not in ('anon', 'authenticated') then
    return new;
  end if;
  if new.id_negocio_origen is distinct from old.id_negocio_origen then
    raise exception 'El negocio de origen de un cliente no cambia' using errcode = '42501';
  end if;
  if current_user = 'authenticated' and new.saldo_tolm is distinct from old.saldo_tolm then
    raise exception 'El saldo de la billetera del cliente lo cambia solo la plataforma' using errcode = '42501';
  end if;
  if (new.nombre_completo, new.telefono, new.email) is distinct from (old.nombre_completo, old.telefono, old.email)
     and not korvel_private.es_origen_del_cliente(old.id_negocio_origen) then
    if current_user = 'authenticated' then
      raise exception 'Solo el negocio que registró al cliente cambia su nombre, teléfono o correo'
        using errcode = '42501';
    end if;
    -- A lookup by phone that brings another name serves her as she is.
    new.nombre_completo := old.nombre_completo;
    new.telefono := old.telefono;
    new.email := old.email;
  end if;
  return new;
end
$$;
drop trigger if exists clientes_persona_de_origen on clientes;
create trigger clientes_persona_de_origen before update on clientes
  for each row execute function korvel_private.fn_lp_persona_del_cliente();
